// The debug ad agent: simulated views through OrvoUtils (no view templates yet: logged, null), its
// refresh timers and the timed interstitial that needs a location list.
#include <gtest/gtest.h>

#include "sdk/ads/orvo_ad_agent_debug.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"

namespace OrvoAdComponent {
namespace {

class DebugAgentTest : public test::AdManagerTest {
 protected:
  // The reference form of dynamic_cast throws std::bad_cast when the manager's agent is of another
  // class, so a test that runs with the wrong agent fails here instead of reading foreign memory.
  OrvoAdAgentDebug& agent() { return dynamic_cast<OrvoAdAgentDebug&>(*OrvoUtils::adManager->adAgent); }
};

// With a refresh time of 2 s the banner is made at 0, 2 and 4 s: three creations, two of them
// logged as refreshes. The extra 0.05 s in the run carries it past the 4 s mark. Hiding must
// cancel the timer as well, or the next 4 s would raise the count to 5.
TEST_F(DebugAgentTest, BannerIsMadeAgainOnEachRefreshUntilHidden) {
  OrvoAdManager& manager = makeManager(R"({"banner_refresh_time": 2})");
  manager.showBannerAd(0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:[createNativeBanner]"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:原生Banner预制体不存在！"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器Banner 配置：#refreshBannerTime:2"));
  // A running timer has an id of 1001 or more; -1 in this field means that none is running.
  EXPECT_GE(agent().refreshBannerTimer, 1001);
  gameSeconds(4.05);
  EXPECT_EQ(logs.count("[OrvoCommon]:[createNativeBanner]"), 3u);
  EXPECT_EQ(logs.count("[OrvoCommon]:定时2秒刷新Banner！"), 2u);
  manager.hideBannerAd();
  EXPECT_EQ(agent().refreshBannerTimer, -1);
  gameSeconds(4);
  EXPECT_EQ(logs.count("[OrvoCommon]:[createNativeBanner]"), 3u);
}

TEST_F(DebugAgentTest, InterstitialAndBlinkingBanner) {
  OrvoAdManager& manager = makeManager();
  manager.showIntersititialAd(0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:原生插屏预制体不存在！"));
  manager.ShowCurBannerAd();
  manager.HideCurBannerAd();
  // Showing and hiding write the blink line twice between them, yet just one banner is made.
  EXPECT_EQ(logs.count("[OrvoCommon]:闪烁Banner广告"), 2u);
  EXPECT_EQ(logs.count("[OrvoCommon]:[createNativeBanner]"), 1u);
}

// The interval alone starts no timer: the configuration must also hold ad_location_configs, though
// an empty list is enough. The timer then fires at 2.5 s, inside the 2.55 s run, and reports
// location 99999.
TEST_F(DebugAgentTest, TimedInterstitialNeedsALocationList) {
  OrvoAdManager& manager = makeManager(R"({"interval_time_show_cp": 2.5})");
  manager.initAdConfig();
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u);
  // This replaces OrvoUtils::adManager, so the reference taken above may dangle from here on.
  makeManager(R"({"interval_time_show_cp": 2.5, "ad_location_configs": []})").initAdConfig();
  ASSERT_EQ(OrvoTimer::pendingCount(), 1u);
  gameSeconds(2.55);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示插屏广告 #location=99999"));
}

TEST_F(DebugAgentTest, IconTimerIsClearedByHide) {
  OrvoAdManager& manager = makeManager();
  manager.showNativeIconAd(OrvoAdParame(1, false));
  EXPECT_GE(agent().refreshIconTimer, 1001);
  manager.hideNativeIcon();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:隐藏原生悬浮ICON广告"));
  EXPECT_EQ(agent().refreshIconTimer, -1);
  // Resetting the id is not enough: a timer left in the queue would bring the hidden icon back.
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u);
}

TEST_F(DebugAgentTest, AnIconOnAScreenIsNotBroughtBackOnceTheScreenIsGone) {
  OrvoAdManager& manager = makeManager(R"({"native_icon_refresh_time": 5})");
  OrvoUtils::instance = nullptr;  // no template: the refresh only logs
  rr::GameObject* screen = rr::GameObject::create("Screen");
  // The icon's parent is the screen's transform, which ties the refresh to the life of that
  // screen.
  OrvoAdParame param(screen->transform(), 0, 1400, -1, -1);
  manager.showNativeIconAd(param);
  gameSeconds(5.05);
  EXPECT_EQ(logs.count("[OrvoCommon]:定时5秒刷新ICON！"), 1u);
  rr::destroy(screen);
  // Two more refreshes would fall due in this time, so an unchanged count of 1 shows that they
  // stopped.
  gameSeconds(10.1);
  EXPECT_EQ(logs.count("[OrvoCommon]:定时5秒刷新ICON！"), 1u);
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u) << "the refresh ended with its screen";
  // An icon on the ad canvas itself refreshes as before.
  manager.showNativeIconAd(OrvoAdParame(1, false));
  gameSeconds(10.1);
  // One refresh from the screen's icon plus two from this one, at 5 and 10 s after it was shown.
  EXPECT_EQ(logs.count("[OrvoCommon]:定时5秒刷新ICON！"), 3u);
}

}  // namespace
}  // namespace OrvoAdComponent
