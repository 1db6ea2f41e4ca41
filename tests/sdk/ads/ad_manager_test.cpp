// Ad manager gates and time rules, the delayed interstitial, location switches, icons, the button lift
// above the banner and the banner's show reports.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "sdk/ads/orvo_ad_agent_debug.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Runs an ad manager against small JSON configurations and judges it largely by its log lines. A
// banner or interstitial request meets the openAd switch, writes its request line, then meets the
// init gate and the time rules before it reaches the agent, whose first sign is the line with the
// location's configuration. A missing line therefore shows where a request stopped. Two clocks are
// moved separately: advanceSeconds() for the time rules and gameSeconds() for the timers.
class AdManagerGatesTest : public test::AdManagerTest {};

TEST_F(AdManagerGatesTest, AdsOffShowsNothingAndLogsNothing) {
  OrvoAdManager& manager = makeManager();
  OrvoUtils::openAd = false;
  // Drops what start-up logged, so the empty log at the end speaks for the calls below alone.
  logs.clear();
  manager.showBannerAd(1);
  manager.hideBannerAd();
  manager.showIntersititialAd(0);
  manager.showIntersitialVideoAd();
  manager.ShowCurBannerAd();
  manager.showCustomAd(OrvoAdParame(3, false));
  manager.hideCustomAd(3);
  EXPECT_EQ(manager.showNativeIconAd(OrvoAdParame(1, false)), nullptr);
  manager.hideNativeIcon();
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AdManagerGatesTest, NotReadyStopsAtTheInitGateAfterTheRequestLog) {
  OrvoAdManager& manager = makeManager("{}", false);
  manager.showBannerAd(2);
  manager.hideBannerAd();
  manager.showIntersititialAd(0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示Banner广告 #location=2"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示插屏广告 #location=0"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件未初始化成功！"));
  EXPECT_FALSE(logs.contains("隐藏Banner广告"));  // hiding tests the gate before its log
  EXPECT_FALSE(logs.contains("当前位置服务器"));  // the agent was not reached
}

TEST_F(AdManagerGatesTest, StartUpGraceTimeHoldsEveryAdUntilItPassed) {
  OrvoAdManager& manager = makeManager(R"({"first_show_ad_time": 30})");
  // The wait counts from luanch_time, which makeManager() set to the current time, so 10 of the 30
  // seconds have passed and the three requests below are held back.
  advanceSeconds(10);
  manager.showBannerAd(1);
  manager.showIntersititialAd(0);
  manager.showCustomAd(OrvoAdParame(2, false));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:验证当前广告显示时间：#first_show_ad_time=30 #interval=10"));
  EXPECT_FALSE(logs.contains("当前位置服务器"));
  EXPECT_FALSE(logs.contains("显示原生模版广告"));
  advanceSeconds(20);
  EXPECT_TRUE(manager.checkShowAdTime());  // at exactly 30 elapsed seconds
  manager.showBannerAd(1);
  EXPECT_TRUE(logs.contains("当前位置服务器Banner的配置："));
}

TEST_F(AdManagerGatesTest, InterstitialSpacing) {
  // The server value may come as text: "30" works like the number 30.
  OrvoAdManager& manager = makeManager(R"({"interstitial_show_interval_time": "30"})");
  EXPECT_TRUE(manager.checkInsertAdTime());  // the first one after start always passes
  // The check has a side effect: passing it stores the current time as the start of the next
  // interval. Calling it twice for one interstitial would make the second call fail.
  EXPECT_EQ(manager.insertLastShowTime, nowMs);
  advanceSeconds(10);
  EXPECT_FALSE(manager.checkInsertAdTime());
  EXPECT_TRUE(logs.contains(
      "[OrvoCommon]:验证当前插屏广告显示时间：#interstitial_show_interval_time=30 #interval=10"));
  // 10 + 20 seconds have now passed since the first pass. The refusal in between did not move the
  // stored time; had it done so, the interval would be 20 and this check would fail.
  advanceSeconds(20);
  EXPECT_TRUE(manager.checkInsertAdTime());
  EXPECT_EQ(manager.insertLastShowTime, nowMs);
}

TEST_F(AdManagerGatesTest, WithoutSpacingEveryInterstitialPassesAndNoTimeIsStored) {
  OrvoAdManager& manager = makeManager(R"({"interstitial_show_interval_time": 0})");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.checkInsertAdTime());
  // With a spacing of 0 a pass leaves the stored time untouched, unlike the passes in the test
  // above.
  EXPECT_EQ(manager.insertLastShowTime, 0);
}

TEST_F(AdManagerGatesTest, InterstitialGraceTime) {
  OrvoAdManager& manager = makeManager(R"({"first_show_insert_time": 5.5})");
  // The limit can be a fraction: 5 seconds are under 5.5 and refused, 6 seconds are enough.
  advanceSeconds(5);
  EXPECT_FALSE(manager.checkInsertAdTime());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:验证当前广告显示时间：#first_show_insert_time=5.5 #interval=5"));
  advanceSeconds(1);
  EXPECT_TRUE(manager.checkInsertAdTime());
}

TEST_F(AdManagerGatesTest, DelayedInterstitialWaitsOnTheTimer) {
  OrvoAdManager& manager = makeManager(R"({"interstitial_delay_show_time": 2})");
  manager.showIntersititialAd(0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:延迟：2秒，展示插屏广告 #location=0"));
  // 1.5 of the 2 seconds have run, so the agent has not been called yet; one more second brings
  // the total to 2.5 and fires the timer.
  gameSeconds(1.5);
  EXPECT_FALSE(logs.contains("[createNativeIntersitial]"));
  gameSeconds(1);
  // The server sent no location list, so the settings used are those of location -1 with both
  // switches on, although the request named location 0.
  EXPECT_TRUE(logs.contains(
      "[OrvoCommon]:当前位置服务器插屏的配置：#location=-1 #show_banner_ad=True #show_intersitial_ad=True"));
  EXPECT_TRUE(logs.contains("[createNativeIntersitial]"));
}

TEST_F(AdManagerGatesTest, LocationWithBannerOffHidesTheBanner) {
  OrvoAdManager& manager = makeManager(
      R"({"ad_location_configs":[{"location":2,"show_banner_ad":false,"show_intersitial_ad":true}]})");
  // Reads the location list from the configuration; makeManager() itself makes no such call.
  manager.initAdConfig();
  manager.showBannerAd(2);
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:当前位置服务器Banner的配置：#location=2 #show_banner_ad=False "
                    "#show_intersitial_ad=True"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前位置不显示Banner！"));
  EXPECT_FALSE(logs.contains("[createNativeBanner]"));
}

TEST_F(AdManagerGatesTest, CustomAdsAreLoggedWithTheirLocation) {
  OrvoAdManager& manager = makeManager();
  manager.showCustomAd(OrvoAdParame(11, false));
  manager.hideCustomAd(11);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示原生模版广告: 11"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:隐藏原生模版广告: 11"));
}

TEST_F(AdManagerGatesTest, ButtonLiftAboveTheBanner) {
  rr::Transform* button = rr::GameObject::create("Btn")->transform();
  OrvoAdManager& manager = makeManager();
  manager.ShowMoveBtnBanner(4, button);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:Banner按钮被直接移动上去了"));
  EXPECT_FLOAT_EQ(button->localPosition().y, 170);  // the editor's lift
  EXPECT_FLOAT_EQ(manager.bannerHeight, 170);
  rr::Device::setPlatform(rr::PlatformKind::Android);
  // The height grows before the button moves: 170 becomes 180, then 190. The moves add up from
  // where the button stands, which gives 170 + 180 + 190 = 540.
  manager.moveBannerAdButton();
  manager.moveBannerAdButton();
  EXPECT_FLOAT_EQ(manager.bannerHeight, 190);  // each further lift adds 10
  EXPECT_FLOAT_EQ(button->localPosition().y, 170 + 180 + 190);
}

TEST_F(AdManagerGatesTest, BannerShowReportsSetTheHeight) {
  rr::Transform* button = rr::GameObject::create("Btn")->transform();
  OrvoAdManager& manager = makeManager();
  // 99 is a marker: as long as it stays, the reports below were ignored.
  manager.bannerHeight = 99;
  manager.adShowListener(2, 3, nullptr);  // an interstitial: only logged
  EXPECT_FLOAT_EQ(manager.bannerHeight, 99);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:AdManager adShowListener #type=2 #status=3"));
  manager.adShowListener(1, 1, nullptr);  // not a show success
  EXPECT_FLOAT_EQ(manager.bannerHeight, 99);
  // A successful banner report without data falls back to the 315 that the fixture passed to the
  // manager's constructor.
  manager.adShowListener(1, 3, nullptr);
  EXPECT_FLOAT_EQ(manager.bannerHeight, 315);
  // The height arrives as text and is parsed, fraction included.
  rr::Json report = {{"height", "240.5"}};
  manager.adShowListener(14, 3, &report);
  EXPECT_FLOAT_EQ(manager.bannerHeight, 240.5f);
  rr::Json bad = {{"height", "tall"}};
  // A height that is no number gives the default 315 again, not the 240.5 from the previous
  // report.
  manager.adShowListener(5, 3, &bad);
  EXPECT_FLOAT_EQ(manager.bannerHeight, 315);
  // A button waiting for the banner is lifted when it reports.
  rr::Device::setPlatform(rr::PlatformKind::Android);
  manager.moveButton = button;
  manager.isMoveBtnBanner = true;
  // The report sets the height to 240.5 and the waiting lift adds 10, which moves the button from
  // 0 to 250.5. The waiting flag is dropped with it.
  manager.adShowListener(1, 3, &report);
  EXPECT_FALSE(manager.isMoveBtnBanner);
  EXPECT_FLOAT_EQ(button->localPosition().y, 250.5f);
}

TEST_F(AdManagerGatesTest, IconRefreshPeriod) {
  struct Case {
    const char* config;
    const char* log;
    float period;
  };
  // The limit itself is refused: 3 is not more than 3 and becomes 15, while 4 is taken as it is.
  const Case cases[] = {
      {R"({"native_icon_refresh_time": 3})", "悬浮ICON必须大于3秒，当前默认为15秒刷新", 15},
      {R"({"native_icon_refresh_time": 4})", "服务器原生悬浮ICON 配置：#icon_jump_native=4", 4},
      {"{}", "服务器原生悬浮ICON 配置：#icon_jump_native=15", 15},  // the editor shows it without the key
  };
  for (const Case& c : cases) {
    OrvoAdManager& manager = makeManager(c.config);
    OrvoAdParame param(1, false);
    // No icon object comes back, yet the refresh timer is started, so the period is read from the
    // timer's life below.
    EXPECT_EQ(manager.showNativeIconAd(param), nullptr);
    EXPECT_TRUE(logs.contains(c.log)) << c.config;
    const auto& agent = dynamic_cast<OrvoAdAgentDebug&>(*manager.adAgent);
    ASSERT_NE(OrvoTimer::GetTimer(agent.refreshIconTimer), nullptr) << c.config;
    EXPECT_FLOAT_EQ(OrvoTimer::GetTimer(agent.refreshIconTimer)->life, c.period) << c.config;
    // Clears this round's timer before the next round makes its own manager.
    OrvoTimer::ClearTimers();
  }
}

TEST_F(AdManagerGatesTest, IconOutsideTheEditorNeedsTheServerKey) {
  rr::Device::setPlatform(rr::PlatformKind::Linux);
  OrvoAdManager& manager = makeManager();
  manager.showNativeIconAd(OrvoAdParame(1, false));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器未开启原生悬浮ICON"));
  // Refusal comes before the timer is set up, so nothing is left waiting.
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u);
}

}  // namespace
}  // namespace OrvoAdComponent
