// Automatic placement: the interval rules as a table over time and level, the game-over and
// before-game-over decisions, the skin trial, and the ads started when the configuration arrives.
#include <gtest/gtest.h>

#include "sdk/core/orvo_timer.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/box_page.hpp"
#include "sdk/panels/more_game_page.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"

namespace OrvoAdComponent {
namespace {

// Tests move a simulated clock instead of waiting. The launch time is pinned to kStartMs, and at()
// places the current time relative to it, so at(1.5) means 1500 ms after launch.
class AdPlacementTest : public test::SdkTest {
 protected:
  AdPlacementTest() { OrvoUtils::luanch_time = kStartMs; }
  void at(double secondsSinceStart) {
    nowMs = kStartMs + static_cast<std::int64_t>(secondsSinceStart * 1000);
  }
};

struct GameOver {
  double at;  // seconds since launch
  int level;
  // The expected return value, whose meaning depends on the function under test. For
  // GetGameOverAdType 0 is no ad, 1 the interstitial, 2 the video, 3 the chest and 4 more games;
  // for GetBeforeGameOverAdType 1 is the chest and 2 more games.
  int kind;
};

// The steps of a case run in order against one rule state, so a result depends on the steps before
// it; reordering or removing one changes what later ones should expect.
struct RuleCase {
  const char* name;
  const char* config;
  std::vector<GameOver> steps;
};

// A level rule fires when the level is a multiple of the current list entry, a time rule when more
// than the current entry's seconds have passed since it last fired. With more games at 30 s, a
// show at 31 s makes 61 s too early (30 is not more than 30) and 62 s right.
TEST_F(AdPlacementTest, GameOverKindsOverTimeAndLevel) {
  // Lists advance only when their rule fires. With levels [3,5], level 3 fires and moves on to 5,
  // so 6 and 9 fail while 10 and 15 hit. With times [10,20], the show at 11 s starts a 20 s wait:
  // 25 s is too early, 32 s fires. Large intervals for auto_insert_interval keep the default
  // interstitial from hiding a 0.
  const RuleCase cases[] = {
      {"nothing configured: the interstitial once a second has passed",
       "{}",
       {{0, 1, 0}, {1, 2, 1}, {1.5, 3, 0}, {1.9, 4, 0}, {2, 5, 1}, {2.5, 6, 0}}},
      {"chest every second level, the interstitial between",
       R"({"auto_box_level_interval":[2]})",
       {{5, 1, 1}, {10, 2, 3}, {15, 3, 1}, {20, 4, 3}, {25, 5, 1}, {30, 6, 3}}},
      {"more games after 30 s, its clock reset by the show",
       R"({"auto_moreGame_interval":[30]})",
       {{31, 1, 4}, {40, 2, 1}, {61, 3, 1}, {62, 4, 4}}},
      {"a level list steps on and stays on its last entry",
       R"({"auto_video_level_interval":[3,5],"auto_insert_interval":[1000]})",
       {{1, 1, 0},
        {2, 2, 0},
        {3, 3, 2},
        {4, 4, 0},
        {5, 5, 2},
        {6, 6, 0},
        {9, 9, 0},
        {10, 10, 2},
        {15, 15, 2}}},
      {"equal time does not fire, one second more does",
       R"({"auto_video_interval":[60],"auto_insert_interval":[999]})",
       {{60, 1, 0}, {61, 2, 2}, {121, 3, 0}, {122, 4, 2}}},
      {"a time list steps once per show",
       R"({"auto_box_interval":[10,20],"auto_insert_interval":[999]})",
       {{11, 1, 3}, {25, 2, 0}, {32, 3, 3}, {50, 4, 0}, {53, 5, 3}}},
      {"the first rule that fires wins; the later ones keep their state",
       R"({"auto_moreGame_level_interval":[2],"auto_box_level_interval":[2,1]})",
       {{0, 2, 4}, {0, 3, 0}, {0, 4, 4}, {0, 5, 0}}},
      {"zero or negative level entries never fire; text counts as 0",
       R"({"auto_box_level_interval":[0],"auto_video_level_interval":[-2],"auto_moreGame_level_interval":["3"],
           "auto_insert_interval":[999]})",
       {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}}},
      {"entries beyond the int range",
       R"({"auto_box_level_interval":[9e9,1.9],"auto_insert_interval":[999]})",
       {{1, 1, 0}, {2, 2, 0}, {3, 2147483647, 3}, {4, 4, 3}}},
      {"level 0 never hits a level rule",
       R"({"auto_box_level_interval":[1],"auto_insert_interval":[999]})",
       {{1, 0, 0}, {2, 1, 3}}},
  };
  // In the "first rule" case, level 2 goes to more games, so the chest list [2,1] stays at 2 and
  // level 3 gives 0; had it advanced to 1, level 3 would fire. In the int range case, 9e9 is
  // limited to 2147483647, which that level hits, and then 1.9 is cut to 1, which level 4 hits.
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with fresh list positions and clocks. The first interval then counts from
    // launch, which is why a 10 s rule can already fire at 11 s.
    OrvoGameAnalytics::gameOverAd = {};
    setConfig(c.config);
    for (const GameOver& step : c.steps) {
      at(step.at);
      EXPECT_EQ(OrvoGameAnalytics::GetGameOverAdType("complete", step.level), step.kind)
          << "at " << step.at << " s, level " << step.level;
    }
  }
}

// Unlike the game-over rules, there is no interstitial to fall back on, so an empty configuration
// gives 0 even after 1000 s. In the second case the chest fires at 6 s and more games at 21 s; at
// 24 s the chest is due again, 18 s after its last show, and at 42 s more games is due after 21 s.
TEST_F(AdPlacementTest, BeforeGameOverRulesHaveNoDefaults) {
  const RuleCase cases[] = {
      {"nothing configured", "{}", {{100, 0, 0}, {1000, 0, 0}}},
      {"more games before the chest",
       R"({"beforeOver_moreGame_interval":[20],"beforeOver_box_interval":[5]})",
       {{6, 0, 1}, {21, 0, 2}, {24, 0, 1}, {26, 0, 0}, {42, 0, 2}}},
      {"the game passes level 0: level rules never fire",
       R"({"beforeOver_box_level_interval":[1]})",
       {{5, 0, 0}, {10, 0, 0}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // These rules keep a state of their own, separate from gameOverAd, so this is the one to
    // reset.
    OrvoUtils::beforeGameOverAd = {};
    setConfig(c.config);
    for (const GameOver& step : c.steps) {
      at(step.at);
      EXPECT_EQ(OrvoUtils::GetBeforeGameOverAdType(step.level), step.kind) << "at " << step.at << " s";
    }
  }
}

TEST_F(AdPlacementTest, ARuleCheckLogsItsFields) {
  setConfig(R"({"auto_box_level_interval":[2]})");
  at(5);
  OrvoGameAnalytics::GetGameOverAdType("fail", 1);
  // Level 1 is not a multiple of 2, so the chest is refused and the check falls through to the
  // interstitial, whose default interval is 0 s with 5 s passed.
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:广告类型 不能自动弹宝箱 curLevel=1 levelInterval=2 curInterval=0/0"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:广告类型 自动弹插屏 curLevel=1 levelInterval=0 curInterval=5/0"));
  EXPECT_FALSE(logs.contains("游戏推荐")) << "a rule without lists logs nothing";
  // Without this the interstitial line from the first check would still be there and defeat the
  // last expectation.
  logs.clear();
  OrvoGameAnalytics::GetGameOverAdType("fail", 2);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:广告类型 自动弹宝箱 curLevel=2 levelInterval=2 curInterval=0/0"));
  EXPECT_FALSE(logs.contains("插屏")) << "later rules are not evaluated";
}

TEST_F(AdPlacementTest, ARuleNeedsATagOfItsState) {
  // The state knows only the tag "box". A check with another tag is refused with a log line, even
  // though its 0 s interval has long passed.
  AdIntervalState state = AdIntervalState::create({"box"}, 0);
  std::vector<float> every{0};
  EXPECT_FALSE(OrvoUtils::CheckAdInterval(state, "video", "t", "l", 100, 1, "视频", &every, nullptr));
  EXPECT_TRUE(logs.contains("the rule state has no tag \"video\""));
  EXPECT_TRUE(OrvoUtils::CheckAdInterval(state, "box", "t", "l", 100, 1, "宝箱", &every, nullptr));
  // A rule that fires stores the current time as the start of its next interval.
  EXPECT_EQ(state.lastTime["box"], 100);
}

TEST_F(AdPlacementTest, IntervalListsFromTheConfiguration) {
  setConfig(R"({"mixed":[1.5,"4",null,2,true,{},9000000000],"empty":[],"scalar":5,"nothing":null})");
  std::vector<float> fallback{7};
  // Entries that are not numbers become 0 instead of being dropped, so the others keep their
  // positions. Even the text "4" gives 0 here.
  EXPECT_EQ(OrvoUtils::ResolveIntervalArr("mixed", nullptr),
            (std::vector<float>{1.5f, 0, 0, 2, 0, 0, 9000000000.0f}));
  // An empty list, a single number, null and a missing key all count as not configured. The
  // fallback is then used, unless it is absent or itself empty, which gives no list at all.
  for (const char* key : {"empty", "scalar", "nothing", "absent"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(OrvoUtils::ResolveIntervalArr(key, &fallback), fallback);
    EXPECT_EQ(OrvoUtils::ResolveIntervalArr(key, nullptr), std::nullopt);
    std::vector<float> none;
    EXPECT_EQ(OrvoUtils::ResolveIntervalArr(key, &none), std::nullopt);
  }
}

TEST_F(AdPlacementTest, GameOverAdsShowByKind) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();  // the editor: the configuration is ready at once
  enum class Page { None, Chest, MoreGames };
  // The field log holds the line for the decision and shown the line for the ad itself. The pop-up
  // kinds log no such second line and are recognised by the page they open.
  struct Case {
    const char* config;
    const char* log;
    const char* shown;
    Page page = Page::None;
  } cases[] = {
      {R"({"auto_insert_interval":[0]})", "结算显示插屏广告！", "展示插屏广告 #location=6"},
      {R"({"auto_video_level_interval":[1]})", "结算显示激励视频广告！", "展示激励视频广告"},
      {R"({"auto_video_level_interval":[1],"auto_video_type":"interstitial_video"})",
       "结算显示插屏视频广告！", "展示插屏视频广告"},
      {R"({"auto_box_level_interval":[1]})", "结算显示误触宝箱弹窗！", nullptr, Page::Chest},
      {R"({"auto_moreGame_level_interval":[1]})", "结算显示更多游戏弹窗！", nullptr, Page::MoreGames},
      {R"({"auto_insert_interval":[999]})", "结算无广告！", nullptr},
      {R"({"isGameOverAd":false,"auto_insert_interval":[0]})", "不显示结算广告！", nullptr},
      {R"({"isGameOverAd":"maybe"})", "of the key \"isGameOverAd\" is not a boolean; using the default True",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    setConfig(c.config);
    // At 10 s with a fresh state, an interval of 0 fires and one of 999 does not; level 3 is a
    // multiple of 1, so the level rules fire too.
    OrvoGameAnalytics::gameOverAd = {};
    at(10);
    logs.clear();
    OrvoGameAnalytics::showGameOverAd("complete", 3);
    EXPECT_TRUE(logs.contains(c.log));
    if (c.shown) {
      EXPECT_TRUE(logs.contains(c.shown)) << c.shown;
    }
    // The pop-up kinds open their pages on the ad canvas.
    EXPECT_EQ(static_cast<bool>(OrvoUtils::_boxPage), c.page == Page::Chest);
    EXPECT_EQ(static_cast<bool>(OrvoUtils::_moreGamePage), c.page == Page::MoreGames);
    // The pages are held in static pointers. Each is destroyed and a frame is run, so that the
    // next case does not find a page left over from this one.
    if (OrvoUtils::_boxPage) rr::destroy(OrvoUtils::_boxPage->gameObject());
    if (OrvoUtils::_moreGamePage) rr::destroy(OrvoUtils::_moreGamePage->gameObject());
    engine.runFrames(1);
  }
}

TEST_F(AdPlacementTest, GameWinAndFailAskForTheGameOverAdOnlyWithShowAd) {
  setConfig("{}");
  at(10);
  OrvoGameAnalytics::GameWin(3, false);
  EXPECT_FALSE(logs.contains("结算"));
  OrvoGameAnalytics::GameFail(3, true);
  EXPECT_TRUE(logs.contains("结算显示插屏广告！"));
  // openAd switches the ad off from the game's side and gives the same log line as isGameOverAd
  // set to false in the configuration.
  OrvoUtils::openAd = false;
  logs.clear();
  OrvoGameAnalytics::showGameOverAd("fail", 3);
  EXPECT_TRUE(logs.contains("不显示结算广告！"));
}

// Whatever is decided, the close callback must run exactly once and the reward callback not at
// all, since no page opens here. In the editor the chest gets as far as the template lookup
// without a server permission, while on Linux the server setting is checked first.
TEST_F(AdPlacementTest, BeforeGameOverAlwaysContinuesTheGame) {
  struct Case {
    const char* name;
    rr::PlatformKind platform;
    const char* config;
    const char* log;
    const char* popUpLog;
  } cases[] = {
      {"no rule fires", rr::PlatformKind::Editor, "{}", "结算前无广告！", nullptr},
      {"switched off", rr::PlatformKind::Editor,
       R"({"isBeforeGameOverAd":false,"beforeOver_box_interval":[0]})", "不显示结算前广告！", nullptr},
      {"unreadable switch: its default", rr::PlatformKind::Editor, R"({"isBeforeGameOverAd":"sometimes"})",
       "of the key \"isBeforeGameOverAd\" is not a boolean; using the default True", nullptr},
      {"chest, no template", rr::PlatformKind::Editor, R"({"beforeOver_box_interval":[0]})",
       "结算前显示误触宝箱弹窗！", "宝箱预制体不存在！"},
      {"more games, no template", rr::PlatformKind::Editor, R"({"beforeOver_moreGame_interval":[0]})",
       "结算前显示更多游戏弹窗！", "宝箱预制体不存在！"},
      {"chest not allowed by the server", rr::PlatformKind::Linux, R"({"beforeOver_box_interval":[0]})",
       "结算前显示误触宝箱弹窗！", "服务器控制不显示宝箱弹窗！"},
      {"more games allowed by the server, no template", rr::PlatformKind::Linux,
       R"({"beforeOver_moreGame_interval":[0],"isMoreGamePage":true})", "结算前显示更多游戏弹窗！",
       "宝箱预制体不存在！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rr::Device::setPlatform(c.platform);
    setConfig(c.config);
    OrvoUtils::beforeGameOverAd = {};
    at(5);
    // Cleared after the configuration is set, so the expected lines can only come from the call
    // below.
    logs.clear();
    int closed = 0, rewarded = 0;
    OrvoUtils::ShowBeforeGameOverAd([&] { ++closed; }, [&] { ++rewarded; }, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(logs.contains(c.log)) << c.log;
    if (c.popUpLog) {
      EXPECT_TRUE(logs.contains(c.popUpLog)) << c.popUpLog;
    }
  }
  // Switched off, the rule state is not touched.
  setConfig(R"({"isBeforeGameOverAd":false,"beforeOver_box_interval":[0]})");
  // The clock still stands at 5 s, so a chest rule with an interval of 0 would fire and store 5. A
  // value that stays 0 shows that the switch is tested before the rules run.
  OrvoUtils::beforeGameOverAd = AdIntervalState::create({"moreGame", "box"}, 0);
  // Null callbacks have to be accepted as well.
  OrvoUtils::ShowBeforeGameOverAd(nullptr, nullptr, 0);
  EXPECT_EQ(OrvoUtils::beforeGameOverAd.lastTime["box"], 0);
}

// A trial is offered on multiples of the configured count, 5 by default. Level 0 is included,
// unlike in the game-over level rules, and a count of 0 or below turns the offer off. The text "4"
// is read as the number 4 here, whereas interval lists turn text into 0.
TEST_F(AdPlacementTest, SkinTrialLevels) {
  struct Case {
    const char* config;
    std::vector<int> offeredAt;  // of levels 0 to 12
  } cases[] = {
      {"{}", {0, 5, 10}},
      {R"({"try_skin_level_count":3})", {0, 3, 6, 9, 12}},
      {R"({"try_skin_level_count":0})", {}},
      {R"({"try_skin_level_count":-4})", {}},
      {R"({"try_skin_level_count":"4","try_skin_show_ad_interval":8})", {0, 4, 8, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    setConfig(c.config);
    std::vector<int> offered;
    for (int level = 0; level <= 12; ++level)
      if (OrvoUtils::isShowTrySkin(level)) offered.push_back(level);
    EXPECT_EQ(offered, c.offeredAt);
  }
  // The log is not cleared between cases, but only the last one sets the ad interval. Of its
  // offered levels 0, 4, 8 and 12, two are multiples of 8.
  EXPECT_EQ(logs.count("服务器配置间隔8关试用皮肤展示插屏！"), 2u);  // levels 0 and 8
}

TEST_F(AdPlacementTest, LoadPageInterstitialOnlyRunsItsAction) {
  int ran = 0;
  OrvoUtils::showLoadPageWechatInterstitialAd("page-1", [&] { ++ran; });
  // A null action is accepted, and the call is still logged.
  OrvoUtils::showLoadPageWechatInterstitialAd("page-2", nullptr);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(logs.contains("showLoadPageWechatInterstitialAd: page-1"));
  EXPECT_FALSE(logs.contains("[OrvoCommon]:showLoadPageWechatInterstitialAd"))
      << "the engine console, not the SDK log";
}

TEST_F(AdPlacementTest, ServerControlledAdsOnEntryAndOnTimers) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  // The video switch is given as the text "true" on purpose: it must count as a boolean.
  setConfig(R"({"enter_game_interstitial":true,"interstitial_interval_time":2.5,"enter_game_video":"true",
               "video_interval_time":4})");
  logs.clear();
  OrvoUtils::startServerControlledAds();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器控制进游戏弹插屏"));
  EXPECT_TRUE(logs.contains("展示插屏广告 #location=99999"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器控制进游戏弹视频"));
  // 481 frames end just past 8 s, so the second video timer, due at exactly 8 s, does not hang on
  // rounding. The next interstitial would be due at 10 s.
  for (int frame = 0; frame < 60 * 8 + 1; ++frame) engine.tick(1.0 / 60.0);
  // The entry ads log a different text, so these counts cover the timers alone.
  EXPECT_EQ(logs.count("[OrvoCommon]:服务器控制自动弹插屏"), 3u);  // at 2.5, 5 and 7.5 s
  EXPECT_EQ(logs.count("[OrvoCommon]:服务器控制自动弹视频"), 2u);  // at 4 and 8 s
}

// A malformed server value takes its getter's default (logged once) and the start-up steps go on.
TEST_F(AdPlacementTest, AMalformedValueTakesItsDefaultAndTheStartUpGoesOn) {
  setConfig(
      R"({"enter_game_interstitial":true,"interstitial_interval_time":"soon","enter_game_video":true})");
  OrvoUtils::startServerControlledAds();
  EXPECT_TRUE(logs.contains("服务器控制进游戏弹插屏"));
  EXPECT_TRUE(logs.contains("of the key \"interstitial_interval_time\" is not a number"));
  // The bad value is handled inside its getter, so the error line for the whole start-up sequence
  // must not appear.
  EXPECT_FALSE(logs.contains("[OrvoCommon]:服务器自动控制自动弹广告 error: "));
  EXPECT_TRUE(logs.contains("服务器控制进游戏弹视频"));
}

}  // namespace
}  // namespace OrvoAdComponent
