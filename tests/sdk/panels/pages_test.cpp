// The chest and more-games pop-ups: filling, draining and the one ad of a chest page, its reward and its
// close 1.5 s later; one reward per more-games page; no page callback once the page is gone; the switches
// that keep a page shut and still let the caller go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_agent_debug.hpp"
#include "sdk/panels/box_page.hpp"
#include "sdk/panels/more_game_page.hpp"
#include "sdk/panels/page_support.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"
#include "tests/sdk/support/sdk_object.hpp"

namespace OrvoAdComponent {
namespace {

// The config of a chest page whose banner can show at location 0.
std::string chestConfig(int boxType, int boxCount = 10) {
  // box_type picks the page's ad: the tests use 1 for the banner, 2 for the video, 7 for a kind
  // with no ad, and 0 where only the bar matters. box_count is the number of blinks, the 10 in a
  // log line ending in 1/10.
  return R"({"ad_location_configs": [{"location": 0, "show_banner_ad": true, "show_intersitial_ad": true}],
             "box_type": )" +
         std::to_string(boxType) + R"(, "box_count": )" + std::to_string(boxCount) + "}";
}

// A rewarded video whose result comes later, when the test says so.
class LateVideoAgent : public OrvoAdAgentDebug {
 public:
  // Keeps the callback without answering it, so the page waits until the test calls onSuccess or
  // onFail.
  void showReardVideo(const std::shared_ptr<RewardVideoCallBack>& callBack) override {
    pending.push_back(callBack);
  }
  // In the order of the requests and never emptied, so a second request is at index 1 even after
  // the first was answered. The shared pointers keep a callback usable after its page is gone.
  std::vector<std::shared_ptr<RewardVideoCallBack>> pending;
};

// Opens pages through OrvoUtils, taps their buttons and moves time on by frames, then compares
// events, the ordered record of the actions that ran. ready comes before a page is opened, since
// it supplies the templates and the ad manager; lateVideos comes after ready, because it swaps the
// agent inside that manager.
class PagesTest : public test::AdManagerTest {
 protected:
  void giveSdkObject(bool withTemplates = true) {
    if (!withTemplates) {
      test::giveSdkObject({});
      return;
    }
    // The banner's template is included because a chest page can show a native banner of its own.
    test::giveSdkObject({{&OrvoUtils::nativeBannerPrefab, "OrvoConfig/Prefabs/NativeBanner"},
                         {&OrvoUtils::boxPagePrefab, "OrvoConfig/Prefabs/BoxPage"},
                         {&OrvoUtils::moreGamePagePrefab, "OrvoConfig/Prefabs/MoreGamePage"}});
  }
  // A rewarded video whose result the test gives later.
  std::shared_ptr<LateVideoAgent> lateVideos() {
    auto agent = std::make_shared<LateVideoAgent>();
    OrvoUtils::adManager->adAgent = agent;
    return agent;
  }
  // The SDK with its templates and a ready ad manager over `config`.
  void ready(const std::string& config) {
    giveSdkObject();
    makeManager(config).initAdConfig();
  }
  // Stores the pointer and not a copy of the text, so the argument must outlive the callback, as a
  // string literal does. The callback also writes to this fixture and must not run after it.
  std::function<void()> record(const char* what) {
    return [this, what] { events.push_back(what); };
  }
  // Fails on a node that no longer exists. ASSERT leaves this helper only, so the calling test
  // carries on.
  static void tap(const rr::Ref<rr::GameObject>& node) {
    ASSERT_TRUE(node);
    node->getComponent<rr::Button>()->press();
  }
  void frames(int count) {
    // Steps of a fixed 1/60 s make the timers independent of how fast the test runs.
    for (int i = 0; i < count; ++i) engine.tick(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 1.4 s is 84 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  BoxPage* openChest() {
    OrvoUtils::showBoxPage(record("close"), record("reward"));
    // Lets the page go through its first frame before a test reads its fields. The pointer
    // returned is borrowed and is valid only while the page lives.
    frames(1);
    return OrvoUtils::_boxPage.get();
  }

  // The names of the recorded actions in the order they ran, so one comparison checks both which
  // ran and when.
  std::vector<std::string> events;
};

TEST_F(PagesTest, TenQuickTapsFillTheBarTheRewardRunsAndTheCloseOneAndAHalfSecondsLater) {
  ready(chestConfig(0));
  BoxPage* page = openChest();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->progress(), 0);
  EXPECT_GT(page->_progressWidth, 0);
  // No frame passes between the taps, so nothing drains and nine steps of 0.1 make 0.9.
  for (int i = 0; i < 9; ++i) tap(page->Btn);
  EXPECT_NEAR(page->progress(), 0.9f, 1e-5);
  EXPECT_TRUE(events.empty());
  // BoxClose is the picture of the shut chest, not a close button; the tenth tap swaps it for
  // BoxOpen.
  EXPECT_TRUE(page->BoxClose->activeSelf());
  // The tap that fills the bar runs the reward at once, before another frame.
  tap(page->Btn);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
  EXPECT_TRUE(page->_alreadyOpen);
  EXPECT_TRUE(page->BoxOpen->activeSelf());
  EXPECT_FALSE(page->BoxClose->activeSelf());
  EXPECT_FALSE(page->Btn->activeSelf());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:宝箱页面打开"));
  const float shown = page->progress();
  // 84 frames, short of the 90 that make up 1.5 s, so the close action must not have run yet.
  seconds(1.4);
  EXPECT_EQ(page->progress(), shown) << "an open chest does not drain";
  EXPECT_EQ(events.size(), 1u);
  // The close action runs after the page is gone: the SDK holds no page by then.
  bool pageGoneAtClose = false;
  // Replaces the recorded close action, which is why events still holds the reward alone.
  page->closeCallFunc = [&] { pageGoneAtClose = !OrvoUtils::_boxPage; };
  // Brings the time since the opening to 1.6 s, past the 1.5 s delay.
  seconds(0.2);
  EXPECT_TRUE(pageGoneAtClose);
  frames(1);
  EXPECT_TRUE(engine.scene().findObjectsOfType<BoxPage>().empty());
}

TEST_F(PagesTest, TheBarDrainsSoASlowerPlayerNeedsMoreTaps) {
  ready(chestConfig(0));
  BoxPage* page = openChest();
  // Without draining, ten taps would open the chest; half a second between them loses enough to
  // keep it shut.
  for (int i = 0; i < 10; ++i) {
    tap(page->Btn);
    seconds(0.5);
  }
  EXPECT_FALSE(page->_alreadyOpen);
  EXPECT_LT(page->progress(), 0.9f);
  // Left alone, the bar runs empty and stays there.
  seconds(10);
  // An exact zero: draining stops at the empty bar and does not go below it.
  EXPECT_EQ(page->progress(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(PagesTest, TheBannerKindTriggersAtTheFourthTapOnceAndBlinks) {
  ready(chestConfig(1));
  BoxPage* page = openChest();
  // Its creation showed the location-0 banner for two seconds.
  EXPECT_TRUE(OrvoUtils::_nativeBannerAd);
  // The chance is the fill level at which the ad triggers, drawn at random from 0.2 to 0.5 for
  // this kind.
  EXPECT_GE(page->_adChance, 0.2f);
  EXPECT_LE(page->_adChance, 0.5f);
  // Waits out the banner shown at creation, so that a banner seen later must come from a blink.
  seconds(2.1);
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd);
  // Pinned to make the trigger predictable: three taps reach 0.3, below 0.35, and the fourth
  // reaches 0.4.
  page->_adChance = 0.35f;
  for (int i = 0; i < 3; ++i) tap(page->Btn);
  EXPECT_FALSE(logs.contains("[OrvoCommon]:宝箱页面广告:banner"));
  tap(page->Btn);
  EXPECT_EQ(logs.count("[OrvoCommon]:宝箱页面广告:banner"), 1u);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:宝箱页面广告banner闪烁: 1/10"));
  EXPECT_TRUE(OrvoUtils::_nativeBannerAd);
  // The bar climbs to 0.8, still above the chance, yet the ad must not trigger again; it also
  // stays below 1, so the chest remains shut.
  for (int i = 0; i < 4; ++i) tap(page->Btn);
  EXPECT_EQ(logs.count("[OrvoCommon]:宝箱页面广告:banner"), 1u);
  seconds(1.1);
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd) << "a blink shows for box_time_show seconds";
  // 3.1 s after the first blink, the second has begun and its banner is still up.
  seconds(2.0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:宝箱页面广告banner闪烁: 2/10"));
  EXPECT_TRUE(OrvoUtils::_nativeBannerAd);
}

TEST_F(PagesTest, WithBoxCountZeroTheBannerKindLogsItsLineButNeverBlinks) {
  ready(chestConfig(1, 0));
  BoxPage* page = openChest();
  // The creation banner has to be gone first, or the checks below would mistake it for a blink.
  seconds(2.1);
  page->_adChance = 0.35f;
  // Four taps reach 0.4 and pass the chance, so the trigger's line is logged although there are no
  // blinks to run.
  for (int i = 0; i < 4; ++i) tap(page->Btn);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:宝箱页面广告:banner"));
  EXPECT_FALSE(logs.contains("宝箱页面广告banner闪烁"));
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd);
  // Long enough for a second blink to have started, had the routine been running.
  seconds(5);
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd);
}

TEST_F(PagesTest, TheVideoKindMovesItsButtonAndAsksForOneVideo) {
  ready(chestConfig(2));
  BoxPage* page = openChest();
  // The video kind draws its chance from a higher range, 0.5 to 0.8.
  EXPECT_GE(page->_adChance, 0.5f);
  EXPECT_LE(page->_adChance, 0.8f);
  const rr::Vector3 at = page->Btn->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, 0);
  // The offset of 250 is scaled by the screen's height rate, so at a rate of 0.5 it would be 125.
  EXPECT_FLOAT_EQ(at.y, 250 * OrvoUtils::screenHeightRate);
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd);
  // Ten taps pass any chance up to 0.8, so the random value need not be pinned here. The second
  // count shows that the request reached the ad manager once.
  for (int i = 0; i < 10; ++i) tap(page->Btn);
  EXPECT_EQ(logs.count("[OrvoCommon]:宝箱页面广告:视频"), 1u);
  EXPECT_EQ(logs.count("[OrvoCommon]:展示激励视频广告"), 1u);
}

TEST_F(PagesTest, OtherKindsShowNoAd) {
  ready(chestConfig(7));
  BoxPage* page = openChest();
  // This kind has a fixed chance of 0.4; the ten taps pass it and still bring no ad.
  EXPECT_FLOAT_EQ(page->_adChance, 0.4f);
  for (int i = 0; i < 10; ++i) tap(page->Btn);
  EXPECT_FALSE(logs.contains("宝箱页面广告:"));
  EXPECT_FALSE(OrvoUtils::_nativeBannerAd);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
}

TEST_F(PagesTest, ThePagesRoutinesAndTimerEndWithIt) {
  ready(chestConfig(1));
  BoxPage* page = openChest();
  // Low enough for the first tap, worth 0.1, to start the blinking.
  page->_adChance = 0.1f;
  tap(page->Btn);  // blink 1 and its routines
  ASSERT_TRUE(logs.contains("[OrvoCommon]:宝箱页面广告banner闪烁: 1/10"));
  // Nine more taps fill the bar, so the chest opens while the blink routines are still running.
  for (int i = 0; i < 9; ++i) tap(page->Btn);
  seconds(1.6);
  ASSERT_FALSE(OrvoUtils::_boxPage);
  // Drops the lines of the blinks made while the page lived, so that any found afterwards came too
  // late.
  logs.clear();
  // Covers several blink intervals, since a second blink follows within about three seconds of the
  // first.
  seconds(8);
  EXPECT_FALSE(logs.contains("宝箱页面广告banner闪烁")) << "no blink after the page is gone";
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "close"}));
}

TEST_F(PagesTest, ASecondChestPageReplacesTheFirstWithoutItsActions) {
  ready(chestConfig(0));
  BoxPage* first = openChest();
  tap(first->Btn);
  // Opened while the first page is partly filled; replacing that page must run neither its close
  // nor its reward.
  OrvoUtils::showBoxPage(record("close 2"), record("reward 2"));
  frames(1);
  BoxPage* second = OrvoUtils::_boxPage.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(engine.scene().findObjectsOfType<BoxPage>().size(), 1u);
  for (int i = 0; i < 10; ++i) tap(second->Btn);
  seconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"reward 2", "close 2"}));
}

TEST_F(PagesTest, ChestTapsInTheFrameOfItsReplacementDoNothing) {
  ready(chestConfig(0));
  BoxPage* first = openChest();
  // One tap short of full, so a further tap that still counted would run the reward.
  for (int i = 0; i < 9; ++i) tap(first->Btn);
  rr::Ref<BoxPage> old = first;
  OrvoUtils::showBoxPage(nullptr, nullptr);
  old->OnBtnClick();  // the old page is still in the scene until the frame ends
  // Longer than the 1.5 s close delay, so a close action scheduled by the old page would show up
  // as well.
  seconds(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(PagesTest, APageThatCannotOpenStillLetsTheCallerGoOn) {
  struct Case {
    bool android;
    const char* config;
    bool templates;
    const char* logged;
  };
  // The first two cases have the switches off, once as false and once as text that is no boolean,
  // which counts as off. The third has no switches and no templates, so the missing template stops
  // the page.
  const Case cases[] = {
      {true, R"({"isBoxPage": false, "isMoreGamePage": false})", true,
       "[OrvoCommon]:服务器控制不显示宝箱弹窗！"},
      {true, R"({"isBoxPage": "maybe", "isMoreGamePage": "maybe"})", true,
       "[OrvoCommon]:服务器控制不显示宝箱弹窗！"},
      {false, "{}", false, "[OrvoCommon]:宝箱预制体不存在！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    OrvoUtils::resetState();
    if (c.android) useAndroid();
    giveSdkObject(c.templates);
    makeManager(c.config);
    events.clear();
    logs.clear();
    OrvoUtils::showBoxPage(record("chest closed"), record("chest reward"));
    OrvoUtils::showMoreGamePage(record("games closed"), record("games reward"));
    // The close actions run inside the calls, with no frame between, and no reward is given; a
    // caller waiting for the close can carry on.
    EXPECT_EQ(events, (std::vector<std::string>{"chest closed", "games closed"}));
    // Twice, because the chest and the more-games page log the same text.
    EXPECT_EQ(logs.count(c.logged), 2u);
    EXPECT_FALSE(OrvoUtils::_boxPage);
    EXPECT_FALSE(OrvoUtils::_moreGamePage);
    // Set back inside the loop, so that the last case, which does not ask for Android, runs as the
    // editor.
    rr::Device::setPlatform(rr::PlatformKind::Editor);
  }
}

TEST_F(PagesTest, TwoVideosOnOneMoreGamesPageRewardOnce) {
  ready("{}");
  OrvoUtils::showMoreGamePage(record("close"), record("reward"));
  frames(1);
  MoreGamePage* page = OrvoUtils::_moreGamePage.get();
  ASSERT_NE(page, nullptr);
  tap(page->BtnVideo);
  // The default agent answers within the tap, so the first reward is already given and canReward
  // is false when this second video succeeds.
  tap(page->BtnVideo);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
  EXPECT_FALSE(page->canReward);
  EXPECT_EQ(OrvoUtils::_moreGamePage.get(), page) << "the page stays open after a video";
  tap(page->BtnClose);
  tap(page->BtnClose);  // the second tap lands in the frame the page closes
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "close"}));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:关闭更多游戏弹窗"));
  EXPECT_FALSE(OrvoUtils::_moreGamePage);
  frames(1);
  EXPECT_TRUE(engine.scene().findObjectsOfType<MoreGamePage>().empty());
}

TEST_F(PagesTest, AVideoResultAfterThePageIsGoneRewardsNothing) {
  ready("{}");
  std::shared_ptr<LateVideoAgent> agent = lateVideos();
  OrvoUtils::showMoreGamePage(record("close"), record("reward"));
  frames(1);
  MoreGamePage* page = OrvoUtils::_moreGamePage.get();
  tap(page->BtnVideo);
  ASSERT_EQ(agent->pending.size(), 1u);
  tap(page->BtnClose);
  // The page has closed but may still be in the scene, so its existence alone must not be enough
  // for a reward.
  agent->pending[0]->onSuccess();  // in the frame of the close
  frames(1);
  OrvoUtils::showMoreGamePage(record("close 2"), record("reward 2"));
  frames(1);
  tap(OrvoUtils::_moreGamePage->BtnVideo);
  OrvoUtils::showMoreGamePage(nullptr, nullptr);  // replaced before its result
  frames(1);
  ASSERT_EQ(agent->pending.size(), 2u);
  agent->pending[1]->onSuccess();
  // Only the first page's close is recorded: the replaced page runs neither its close nor its
  // reward, even when its video succeeds later.
  EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(PagesTest, PagesDestroyedWithTheirCanvasRunNoCallbackLater) {
  ready(chestConfig(1));
  BoxPage* chest = openChest();
  // The first tap starts the blinking and the tenth opens the chest, so both the blinks and the
  // delayed close are pending when the canvas goes.
  chest->_adChance = 0.1f;
  for (int i = 0; i < 10; ++i) tap(chest->Btn);
  ASSERT_EQ(events, std::vector<std::string>{"reward"});
  std::shared_ptr<LateVideoAgent> agent = lateVideos();
  // Takes the page down with its parent, without going through the page's own close.
  rr::destroy(OrvoUtils::GetAdCanvas());
  frames(1);
  EXPECT_FALSE(OrvoUtils::_boxPage);
  logs.clear();
  seconds(8);
  EXPECT_EQ(events, std::vector<std::string>{"reward"}) << "the close 1.5 s later went with the page";
  EXPECT_FALSE(logs.contains("宝箱页面广告banner闪烁"));
  OrvoUtils::showMoreGamePage(record("close"), record("games reward"));
  frames(1);
  ASSERT_TRUE(OrvoUtils::_moreGamePage);
  tap(OrvoUtils::_moreGamePage->BtnVideo);
  rr::destroy(OrvoUtils::GetAdCanvas());
  frames(1);
  ASSERT_EQ(agent->pending.size(), 1u);
  // The callback outlives its page in the agent's list, and calling it must neither reward nor
  // touch the destroyed page.
  agent->pending[0]->onSuccess();
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
  EXPECT_FALSE(OrvoUtils::_moreGamePage);
}

TEST_F(PagesTest, AFailedVideoLeavesTheMoreGamesPageOpenWithItsReward) {
  ready("{}");
  std::shared_ptr<LateVideoAgent> agent = lateVideos();
  OrvoUtils::showMoreGamePage(record("close"), record("reward"));
  frames(1);
  MoreGamePage* page = OrvoUtils::_moreGamePage.get();
  tap(page->BtnVideo);
  agent->pending[0]->onFail("no fill");
  // A failure does not use up the page's single reward, so a second video can still earn it.
  EXPECT_TRUE(page->canReward);
  tap(page->BtnVideo);
  // Index 1 is the second request, as the failed one stays in the list.
  agent->pending[1]->onSuccess();
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
}

TEST_F(PagesTest, OutsideTheEditorTheMoreGamesPageClosesItselfAsItIsMade) {
  useAndroid();
  // The switch is on, so it is the platform and not the configuration that closes the page.
  ready(R"({"isMoreGamePage": true})");
  OrvoUtils::showMoreGamePage(record("close"), record("reward"));
  frames(1);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前平台不支持更多游戏弹窗广告"));
  // The caller's close action still runs, so a caller waiting for it is not left hanging.
  EXPECT_EQ(events, std::vector<std::string>{"close"});
  EXPECT_FALSE(OrvoUtils::_moreGamePage);
  frames(1);
  EXPECT_TRUE(engine.scene().findObjectsOfType<MoreGamePage>().empty());
}

TEST_F(PagesTest, TheMoreGamesButtonsArePlacedByTheScreensShape) {
  struct Case {
    int width, height;
    float widthRate, heightRate;
    rr::Vector3 video;
    float closeY;
  };
  // The orientation chooses the video button's place and the rates scale it: in portrait at half
  // rates, 250 * 0.5 = 125 and -300 * 0.5 = -150. In landscape the button moves to the side, at x
  // = 760.
  const Case cases[] = {
      {1920, 1080, 1, 1, {760, 50, 0}, -300},
      {1080, 1920, 1, 1, {0, 250, 0}, -300},
      {540, 960, 0.5f, 0.5f, {0, 125, 0}, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine.input().setScreenSize(c.width, c.height);
    ready("{}");
    // The rates are set by hand after ready and before the page is made, since the page places its
    // buttons from them.
    OrvoUtils::screenWidthRate = c.widthRate;
    OrvoUtils::screenHeightRate = c.heightRate;
    OrvoUtils::showMoreGamePage(nullptr, nullptr);
    frames(1);
    MoreGamePage* page = OrvoUtils::_moreGamePage.get();
    ASSERT_NE(page, nullptr);
    const rr::Vector3 video = page->BtnVideo->transform()->localPosition();
    EXPECT_FLOAT_EQ(video.x, c.video.x);
    EXPECT_FLOAT_EQ(video.y, c.video.y);
    EXPECT_FLOAT_EQ(page->BtnClose->transform()->localPosition().y, c.closeY);
    rr::destroy(page->gameObject());
    rr::destroy(OrvoUtils::instance->gameObject());
    frames(1);
    OrvoUtils::resetState();
  }
}

// Wherever the screen's shape puts the buttons, they stand on the page's card, clear of the games listed
// on it and of each other, and the card stays on the screen with a margin below its top edge (and a
// notch); in a landscape window, where the video button stands beside the list, the list's two rows
// stand as far from the hint between them.
TEST_F(PagesTest, TheMoreGamesButtonsStandOnTheCardClearOfTheList) {
  const std::pair<int, int> sizes[] = {{540, 960},  {1080, 1920}, {1080, 2400}, {960, 540},
                                       {1280, 720}, {1920, 1080}, {2400, 1080}};
  // Runs all the sizes without a notch and then with a top inset of 40 pixels.
  for (float notch : {0.0f, 40.0f})
    for (auto [w, h] : sizes) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << " notch " << notch);
      engine.input().setScreenSize(w, h);
      engine.input().setSafeAreaInsets({0, notch, 0, 0});
      ready("{}");
      // The rates as the SDK's start works them out, from a 1080 x 1920 design turned with the screen.
      const bool landscape = w > h;
      // At 540 x 960 both rates are 0.5. At 1080 x 2400 the width rate is 1 and the height rate
      // 1.25, so the two can differ.
      OrvoUtils::screenWidthRate = w / (landscape ? 1920.0f : 1080.0f);
      OrvoUtils::screenHeightRate = h / (landscape ? 1080.0f : 1920.0f);
      // Follows the short side: 2400 x 1080 gives 1 from its height, although its width rate is
      // 1.25.
      OrvoUtils::screenResolutionRate = landscape ? OrvoUtils::screenHeightRate : OrvoUtils::screenWidthRate;
      OrvoUtils::showMoreGamePage(nullptr, nullptr);
      frames(1);
      MoreGamePage* page = OrvoUtils::_moreGamePage.get();
      ASSERT_NE(page, nullptr);
      auto rectOf = [&](const std::string& path) {
        rr::Transform* t = page->transform()->find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? dynamic_cast<rr::RectTransform*>(t)->screenRect() : rr::Rect{};
      };
      auto apart = [](const rr::Rect& a, const rr::Rect& b) {
        // No slack here, unlike the checks against the screen's edges: touching is allowed, but
        // any overlap fails.
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
      };
      const rr::Rect card = rectOf("panel");
      EXPECT_GE(card.xMin(), -0.5f);
      EXPECT_LE(card.xMax(), w + 0.5f);
      EXPECT_GE(card.yMin(), -0.5f);
      EXPECT_LE(card.yMax(), h + 0.5f);
      const rr::Rect video = rectOf("BtnVideo"), close = rectOf("BtnClose");
      // The buttons are the page's children and not the panel's, so nothing in the hierarchy keeps
      // them on the card.
      for (const rr::Rect& button : {video, close}) {
        EXPECT_GE(button.xMin(), card.xMin());
        EXPECT_LE(button.xMax(), card.xMax());
        EXPECT_GE(button.yMin(), card.yMin());
        EXPECT_LE(button.yMax(), card.yMax());
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(apart(button, rectOf("panel/Game" + std::to_string(i)))) << i;
      }
      EXPECT_TRUE(apart(video, close));
      // y grows upwards, so the top limit is the screen's height less the notch and the scaled
      // margin.
      EXPECT_LE(card.yMax(), h - notch - pageSupport::kScreenMargin * OrvoUtils::screenResolutionRate + 0.5f);
      if (landscape) {
        // Game0 stands for the upper row and Game3 for the lower; the gaps above and below the
        // hint may differ by one pixel at most.
        const rr::Rect first = rectOf("panel/Game0"), hint = rectOf("panel/Hint"),
                       second = rectOf("panel/Game3");
        EXPECT_GT(first.yMin() - hint.yMax(), 0);
        EXPECT_NEAR(first.yMin() - hint.yMax(), hint.yMin() - second.yMax(), 1);
      }
      rr::destroy(OrvoUtils::GetAdCanvas());  // made for this screen's size
      rr::destroy(OrvoUtils::instance->gameObject());
      frames(1);
      OrvoUtils::resetState();
    }
  // Clears the inset left by the last round, so the notch does not stay behind in the engine's
  // input.
  engine.input().setSafeAreaInsets({});
}

}  // namespace
}  // namespace OrvoAdComponent
