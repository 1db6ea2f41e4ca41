// The ad-decision trail: for each way the ad manager and the placement policy turn a request away (and
// for the ways they let it through), the record's kind, outcome, reason and figures.
#include "sdk/core/ad_decision_trail.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// One request and the record it must leave. The test body builds the manager from config, ready
// and android, runs act, and compares the newest record of the given kind with the remaining
// fields. An act may leave several records, also of other kinds, and only that newest one is
// compared.
struct TrailCase {
  const char* name;
  const char* config;
  bool ready;    // the server-init gate is open
  bool android;  // Android with the simulated Java side (false: the editor's debug agent)
  std::function<void(OrvoAdManager&, test::AdManagerTest&)> act;
  const char* kind;  // the newest record of this kind is checked
  const char* outcome;
  const char* reason;
  // Each fragment is searched for as plain text, quotes and colon included, so a number must be
  // spelled as the record writes it, such as 5.5 or 10. An empty list checks no figures.
  std::vector<const char*> data;  // fragments of its figures' JSON
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrailCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

// Only location 1 is switched off, so the cases using this config must ask for location 1 to be
// refused by it.
const char* kSwitchesOff =
    R"({"ad_location_configs":[{"location":1,"show_banner_ad":false,"show_intersitial_ad":false}]})";

// Combines the ad manager fixture with the case parameter, and gives the clock step a public name,
// since the case functions are not members and could not rely on the fixture's own access.
class AdDecisionTrailTest : public test::AdManagerTest, public ::testing::WithParamInterface<TrailCase> {
 public:
  void advance(double seconds) { advanceSeconds(seconds); }
};

// Lets a case move the SDK's clock.
void advance(test::AdManagerTest& t, double seconds) {
  // The cast holds only because the acts are run by AdDecisionTrailTest, which passes itself as
  // the base reference. Calling this from a test on another fixture, such as
  // AdDecisionTrailRecorder, would be undefined behaviour.
  static_cast<AdDecisionTrailTest&>(t).advance(seconds);
}

// The trail lists its records oldest first, so the walk goes backwards and stops at the first
// match. Records pushed out by newer ones are not found, and nullopt means that no kept record has
// this kind.
std::optional<AdDecision> newestOf(const std::string& kind) {
  std::vector<AdDecision> all = AdDecisionTrail::recent();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->kind == kind) return *it;
  return std::nullopt;
}

TEST_P(AdDecisionTrailTest, RecordsTheDecisionAndItsReason) {
  const TrailCase& c = GetParam();
  // The platform is chosen before the manager is built, so that the manager is created on the
  // Android side when the case asks for it.
  if (c.android) useAndroid();
  OrvoAdManager& manager = makeManager(c.config, c.ready);
  // Cases with a closed gate skip this step and send their request to a manager whose ad config
  // was not initialised.
  if (c.ready) manager.initAdConfig();
  // Comes after the set-up and right before the act, so that a record left by building or
  // initialising the manager cannot be taken for the case's own.
  AdDecisionTrail::reset();
  c.act(manager, *this);
  std::optional<AdDecision> found = newestOf(c.kind);
  // Has to be an ASSERT: the lines below dereference the optional, which is empty when the act
  // left no record of this kind.
  ASSERT_TRUE(found) << "no " << c.kind << " record";
  EXPECT_EQ(found->outcome, c.outcome);
  EXPECT_EQ(found->reason, c.reason);
  EXPECT_FALSE(found->words.empty());
  for (const char* fragment : c.data) EXPECT_NE(found->data.find(fragment), std::string::npos) << found->data;
  // The line of the trail file carries the same record.
  std::string line = found->jsonLine();
  // A line break inside the record would split it in two in a file that holds one record per line.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find(std::string("\"reason\":\"") + c.reason + "\""), std::string::npos) << line;
}

void bannerAt1(OrvoAdManager& m, test::AdManagerTest&) { m.showBannerAd(1); }
void interstitialAt1(OrvoAdManager& m, test::AdManagerTest&) { m.showIntersititialAd(1); }
// The callbacks do nothing, because the outcome is read from the trail. The request still needs a
// callback object, which on Android stays pending until the host answers or another request
// replaces it.
void rewarded(OrvoAdManager& m, test::AdManagerTest&) {
  auto callBack = std::make_shared<RewardVideoCallBack>();
  callBack->onSuccess = [] {};
  callBack->onFail = [](const std::string&) {};
  m.showReardVideoAd(callBack);
}
// Clears the static switch and ignores both parameters. The cases call it inside their act, so the
// manager has been built and initialised with ads still on, and only the request meets the closed
// switch.
void adsOff(OrvoAdManager&, test::AdManagerTest&) { OrvoUtils::openAd = false; }
// The level is what the level intervals are tested against. Level 2 misses an interval of 3, which
// gives the outcome none with reason no_rule, and hits an interval of 2, which gives box.
void gameOverAtLevel(int level) { OrvoGameAnalytics::showGameOverAd("win", level); }
// Works like gameOverAtLevel for the step before it, with empty callbacks. Level 1 hits an
// interval of 1, so the more-games rule is due in the case that sets it.
void beforeGameOverAtLevel(int level) {
  OrvoUtils::ShowBeforeGameOverAd([] {}, [] {}, level);
}

// The fields are positional and the two bools are easy to swap: ready comes first, then android.
// The name also becomes the test's name through the lambda at the end, so it must be unique and
// made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AdDecisionTrailTest,
    ::testing::Values(
        // ---- the ad manager ----
        TrailCase{"BannerAdsOff",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    adsOff(m, t);
                    m.showBannerAd(1);
                  },
                  "banner",
                  "refused",
                  "ads_off",
                  {"\"openAd\":false"}},
        TrailCase{"BannerGateClosed",
                  "{}",
                  false,
                  false,
                  bannerAt1,
                  "banner",
                  "refused",
                  "server_not_ready",
                  {"\"gate\":\"server_init\"", "\"open\":false"}},
        TrailCase{"BannerGraceTime",
                  R"({"first_show_ad_time":30})",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // 10 s after launch lies inside the 30 s of grace, and both figures must
                    // appear in the record.
                    advance(t, 10);
                    m.showBannerAd(1);
                  },
                  "banner",
                  "refused",
                  "first_show_ad_time",
                  {"\"first_show_ad_time\":30", "\"seconds_since_launch\":10"}},
        TrailCase{"BannerLocationSwitch",
                  kSwitchesOff,
                  true,
                  false,
                  bannerAt1,
                  "banner",
                  "refused",
                  "location_switch",
                  {"\"location\":1", "\"show_banner_ad\":false"}},
        TrailCase{"AndroidBannerLocationSwitch",
                  kSwitchesOff,
                  true,
                  true,
                  bannerAt1,
                  "banner",
                  "refused",
                  "location_switch",
                  {"\"show_banner_ad\":false"}},
        TrailCase{"BannerAsked", "{}", true, false, bannerAt1, "banner", "asked", "gates_passed", {}},
        TrailCase{"InterstitialGraceTime",
                  R"({"first_show_insert_time":5.5})",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // 5 s is just short of 5.5 s. A limit cut down to whole seconds would let this
                    // request through, so the case also guards the fraction.
                    advance(t, 5);
                    m.showIntersititialAd(1);
                  },
                  "interstitial",
                  "refused",
                  "first_show_insert_time",
                  {"\"first_show_insert_time\":5.5", "\"seconds_since_launch\":5"}},
        TrailCase{"InterstitialSpacing",
                  R"({"interstitial_show_interval_time":30})",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // The first request passes and starts the spacing. The second comes 10 s
                    // later, inside the 30 s, and is refused; as the newer interstitial record it
                    // is the one compared.
                    m.showIntersititialAd(1);
                    advance(t, 10);
                    m.showIntersititialAd(1);
                  },
                  "interstitial",
                  "refused",
                  "interstitial_spacing",
                  {"\"interstitial_show_interval_time\":30", "\"seconds_since_last\":10"}},
        TrailCase{"InterstitialLocationSwitch",
                  kSwitchesOff,
                  true,
                  false,
                  interstitialAt1,
                  "interstitial",
                  "refused",
                  "location_switch",
                  {"\"show_intersitial_ad\":false"}},
        TrailCase{"InterstitialDelayed",
                  R"({"interstitial_delay_show_time":2})",
                  true,
                  false,
                  interstitialAt1,
                  "interstitial",
                  "delayed",
                  "interstitial_delay_show_time",
                  {"\"interstitial_delay_show_time\":2"}},
        TrailCase{"InterstitialVideoGateClosed",
                  "{}",
                  false,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest&) { m.showIntersitialVideoAd(); },
                  "interstitial_video",
                  "refused",
                  "server_not_ready",
                  {}},
        TrailCase{"CustomGraceTime",
                  R"({"first_show_ad_time":30})",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest&) { m.showCustomAd(OrvoAdParame(10, false)); },
                  "custom",
                  "refused",
                  "first_show_ad_time",
                  {"\"seconds_since_launch\":0"}},
        TrailCase{"CustomAdsOff",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    adsOff(m, t);
                    m.showCustomAd(OrvoAdParame(10, false));
                  },
                  "custom",
                  "refused",
                  "ads_off",
                  {}},
        TrailCase{"NativeIconServerOff",
                  "{}",
                  true,
                  true,
                  [](OrvoAdManager& m, test::AdManagerTest&) { m.showNativeIconAd(OrvoAdParame(1, false)); },
                  "native_icon",
                  "refused",
                  "native_icon_refresh_time",
                  {"\"native_icon_refresh_time\":-1"}},
        TrailCase{"RewardedAdsOffRewardsAtOnce",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // With ads off a rewarded request is not refused as a banner is: the player
                    // gets the reward at once without an ad, and the reason tells this apart from
                    // a watched video.
                    adsOff(m, t);
                    rewarded(m, t);
                  },
                  "rewarded",
                  "rewarded",
                  "ads_off",
                  {}},
        TrailCase{"RewardedGateClosedFails",
                  "{}",
                  false,
                  false,
                  rewarded,
                  "rewarded",
                  "failed",
                  "server_not_ready",
                  {}},
        TrailCase{"RewardedSimulatedAgent",
                  "{}",
                  true,
                  false,
                  rewarded,
                  "rewarded",
                  "rewarded",
                  "agent_answer",
                  {}},
        TrailCase{"RewardedHostSaysNo",
                  "{}",
                  true,
                  true,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    rewarded(m, t);
                    // On Android the request only waits, so the case plays the host's answer
                    // itself. Code 0 means no reward, and the waiting figure shows that a request
                    // was pending when the answer came.
                    m.rewardVideoAdCallBack(R"({"code":0,"msg":"closed early"})");
                  },
                  "rewarded",
                  "failed",
                  "agent_answer",
                  {"\"code\":0", "\"msg\":\"closed early\"", "\"waiting\":true"}},
        TrailCase{"RewardedReplaced",
                  "{}",
                  true,
                  true,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    rewarded(m, t);
                    // Drops the first request's own record, so that the front of the trail is what
                    // the second request writes first.
                    AdDecisionTrail::reset();
                    rewarded(m, t);
                    // the replaced request's record comes first
                    ASSERT_EQ(AdDecisionTrail::recent().front().reason, "replaced");
                  },
                  "rewarded",
                  "asked",
                  "gates_passed",
                  {}},
        // ---- the placement policy ----
        TrailCase{"GameOverAdsOff",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // Level 2 is passed as in the cases around it, but with ads off the refusal
                    // comes whatever the level.
                    adsOff(m, t);
                    gameOverAtLevel(2);
                  },
                  "game_over",
                  "refused",
                  "ads_off",
                  {}},
        TrailCase{"GameOverSwitchOff",
                  R"({"isGameOverAd":false})",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { gameOverAtLevel(2); },
                  "game_over",
                  "refused",
                  "config_switch",
                  {"\"isGameOverAd\":false"}},
        TrailCase{"GameOverNoRuleDue",
                  R"({"auto_box_level_interval":[3]})",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { gameOverAtLevel(2); },
                  "game_over",
                  "none",
                  "no_rule",
                  {"\"level\":2", "\"rule\":\"box\"", "\"level_interval\":3", "\"level_hit\":false",
                   "\"rule\":\"insert\"", "\"seconds_since_last\":0", "\"time_interval\":0"}},
        TrailCase{"GameOverRuleDue",
                  R"({"auto_box_level_interval":[2]})",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { gameOverAtLevel(2); },
                  "game_over",
                  "box",
                  "rule",
                  {"\"rule\":\"box\"", "\"level_hit\":true"}},
        TrailCase{"GameOverInterstitialThenSpaced",
                  R"({"interstitial_show_interval_time":30})",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    // Policy and manager decide one after the other. The policy picks an
                    // interstitial at the game over and records that, then the manager refuses it,
                    // as only 5 of the 30 s have passed since the first one. Both records are
                    // checked, the policy's here and the manager's by the test body.
                    m.showIntersititialAd(1);
                    advance(t, 5);
                    gameOverAtLevel(1);
                    ASSERT_EQ(newestOf("game_over")->outcome, "interstitial");
                  },
                  "interstitial",
                  "refused",
                  "interstitial_spacing",
                  {"\"seconds_since_last\":5"}},
        TrailCase{"BeforeGameOverAdsOff",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager& m, test::AdManagerTest& t) {
                    adsOff(m, t);
                    beforeGameOverAtLevel(1);
                  },
                  "before_game_over",
                  "refused",
                  "ads_off",
                  {}},
        TrailCase{"BeforeGameOverSwitchOff",
                  R"({"isBeforeGameOverAd":false})",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { beforeGameOverAtLevel(1); },
                  "before_game_over",
                  "refused",
                  "config_switch",
                  {"\"isBeforeGameOverAd\":false"}},
        TrailCase{"BeforeGameOverMoreGames",
                  R"({"beforeOver_moreGame_level_interval":[1]})",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { beforeGameOverAtLevel(1); },
                  "before_game_over",
                  "more_game",
                  "rule",
                  {"\"rule\":\"moreGame\"", "\"level_hit\":true"}},
        TrailCase{"BoxPageServerSwitchOff",
                  "{}",
                  true,
                  true,
                  [](OrvoAdManager&, test::AdManagerTest&) { OrvoUtils::showBoxPage(nullptr, nullptr); },
                  "box_page",
                  "refused",
                  "config_switch",
                  {"\"isBoxPage\":false"}},
        TrailCase{"MoreGamePageWithoutItsPage",
                  "{}",
                  true,
                  false,
                  [](OrvoAdManager&, test::AdManagerTest&) { OrvoUtils::showMoreGamePage(nullptr, nullptr); },
                  "more_game_page",
                  "refused",
                  "no_page",
                  {}}),
    [](const ::testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// A separate fixture without a parameter, since TEST_F tests cannot share the parameterised one.
class AdDecisionTrailRecorder : public test::AdManagerTest {};

TEST_F(AdDecisionTrailRecorder, CountsEveryKindKeepsTheNewestAndTellsListeners) {
  // With the gate closed each request is refused at once and leaves exactly one record, which
  // keeps the sums below simple.
  OrvoAdManager& manager = makeManager("{}", false);
  std::vector<std::string> heard;
  int id =
      AdDecisionTrail::addListener([&](const AdDecision& d) { heard.push_back(d.kind + ":" + d.reason); });
  // Five more than the trail keeps, so the oldest records are pushed out.
  for (std::size_t i = 0; i < AdDecisionTrail::kKept + 5; ++i) manager.showBannerAd(1);
  manager.showIntersititialAd(2);
  AdDecisionTrail::removeListener(id);
  manager.showIntersititialAd(2);
  // The counts go on past the kept records. Were kKept 100, there would be 105 banner records
  // counted and 100 kept in all.
  EXPECT_EQ(AdDecisionTrail::count("banner"), AdDecisionTrail::kKept + 5);
  EXPECT_EQ(AdDecisionTrail::count("interstitial"), 2u);
  EXPECT_EQ(AdDecisionTrail::count("rewarded"), 0u);
  EXPECT_EQ(AdDecisionTrail::recent().size(), AdDecisionTrail::kKept);
  // Sequence numbers start at 1 and are not reused when old records go: kKept + 5 banners and 2
  // interstitials make kKept + 7.
  EXPECT_EQ(AdDecisionTrail::recent().back().sequence, static_cast<std::int64_t>(AdDecisionTrail::kKept + 7));
  // One fewer than the records written, because the last interstitial came after the listener was
  // removed.
  EXPECT_EQ(heard.size(), AdDecisionTrail::kKept + 6);
  EXPECT_EQ(heard.back(), "interstitial:server_not_ready");
  EXPECT_EQ(AdDecisionTrail::last()->location, 2);
}

TEST_F(AdDecisionTrailRecorder, AHostTextStaysOneInertLine) {
  OrvoAdManager& manager = makeManager();
  // The doubled backslashes leave JSON escapes in the text, which parsing turns into a real line
  // break and a real escape character. The record must escape both again when it is written. No
  // request is waiting here, and the answer is recorded all the same.
  manager.rewardVideoAdCallBack("{\"code\":0,\"msg\":\"a\\nb\\u001b[31m\"}");
  std::string line = AdDecisionTrail::last()->jsonLine();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace OrvoAdComponent
