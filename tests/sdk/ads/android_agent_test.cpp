// The Android ad agent's Java calls, as the simulated Java side records them, with their refresh timers;
// the rewarded result coming back as a host message; a missing Java class.
#include <gtest/gtest.h>

#include "sdk/ads/orvo_ad_agent_native_android.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"

namespace OrvoAdComponent {
namespace {

// Checks what the Android agent sends to Java by reading back the calls the host simulator
// recorded. SetUp() puts the simulator in place before the SDK is launched, then drops the
// launch's own calls so that the tests count from zero. configure() swaps the server JSON and has
// the manager read it again. Refreshes are provoked by running game time slightly past a period,
// and rewarded results by running the engine until the simulated host answers. The last fixture
// leaves the simulator out.
class AndroidAgentTest : public test::AdManagerTest {
 protected:
  void SetUp() override {
    host = useAndroid();
    test::placeSdkObject();
    OrvoUtils::LaunchAdCompent();
    host->clearCalls();
  }
  // Replaces the Java side's configuration and lets the agent read it again.
  OrvoAdManager& configure(const std::string& json) {
    setConfig(json);
    OrvoUtils::adManager->initAdConfig();
    return *OrvoUtils::adManager;
  }
  // The size check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  // With no argument at(0) throws, and std::get throws when the argument is not a string, so a
  // wrong call still fails the test.
  static rr::Json jsonArg(const OrvoAdComponent::HostSimulator::Call& call) {
    EXPECT_EQ(call.args.size(), 1u);
    return rr::Json::parse(std::get<std::string>(call.args.at(0)));
  }
  std::shared_ptr<OrvoAdComponent::HostSimulator> host;
};

TEST_F(AndroidAgentTest, BannerWithRefreshAndHide) {
  OrvoAdManager& manager = configure(R"({"banner_refresh_time": 5})");
  manager.showBannerAd(4);
  auto calls = host->callsTo("showBanner");
  ASSERT_EQ(calls.size(), 1u);
  rr::Json first = jsonArg(calls[0]);
  EXPECT_EQ(first["location"], 4);
  // The flag tells Java who asked: false for a request from the game, true when the refresh timer
  // repeats it.
  EXPECT_EQ(first["isTimeRefresh"], false);
  EXPECT_TRUE(first["parent"].is_null());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器Banner 配置：#refreshBannerTime5"));
  // Slightly more than one period of 5 seconds, so exactly one refresh is due.
  gameSeconds(5.05);
  calls = host->callsTo("showBanner");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(jsonArg(calls[1])["isTimeRefresh"], true);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:定时5秒刷新Banner！"));
  manager.hideBannerAd();
  auto hide = host->callsTo("hideBanner");
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide[0].args, rr::JavaArgs{std::string()});
  // Four periods would fit into this time; the count staying at 2 shows that hiding also stopped
  // the timer.
  gameSeconds(20);
  EXPECT_EQ(host->callsTo("showBanner").size(), 2u);
}

TEST_F(AndroidAgentTest, ShowingAgainReplacesTheRefreshTimer) {
  OrvoAdManager& manager = configure(R"({"banner_refresh_time": 5})");
  manager.showBannerAd(1);
  manager.showBannerAd(2);
  // The second request clears the first one's timer. Without that both would run and the banner
  // would be requested twice per period.
  EXPECT_EQ(OrvoTimer::pendingCount(), 1u);
}

TEST_F(AndroidAgentTest, InterstitialsAndVideoCallsTakeNoArguments) {
  OrvoAdManager& manager = configure(
      R"({"ad_location_configs":[{"location":3,"show_banner_ad":true,"show_intersitial_ad":false}]})");
  // Location 0 has no entry in the list and passes, while location 3 is switched off, so two
  // requests lead to one Java call.
  manager.showIntersititialAd(0);
  manager.showIntersititialAd(3);
  manager.showIntersitialVideoAd();
  auto interstitials = host->callsTo("showInterstitial");
  ASSERT_EQ(interstitials.size(), 1u);
  EXPECT_TRUE(interstitials[0].args.empty());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前位置不显示插屏！"));
  ASSERT_EQ(host->callsTo("showFullScreenVideo").size(), 1u);
  EXPECT_TRUE(host->callsTo("showFullScreenVideo")[0].args.empty());
}

TEST_F(AndroidAgentTest, RewardedVideoResultComesBackAsAHostMessage) {
  OrvoAdManager& manager = configure("{}");
  bool rewarded = false;
  manager.showReardVideoAd(std::make_shared<RewardVideoCallBack>([&] { rewarded = true; }, nullptr));
  ASSERT_EQ(host->callsTo("showVideo").size(), 1u);
  EXPECT_TRUE(host->callsTo("showVideo")[0].args.empty());
  // The Java call returns before there is a result; the reward needs the host message that arrives
  // while the engine runs.
  EXPECT_FALSE(rewarded);
  engine.runFor(1.2);  // the video plays for a second of real time
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(manager.rewardVideoCallBackObj);
}

TEST_F(AndroidAgentTest, FailedVideoCallsTheFailureAction) {
  host->setVideoOutcome({0, "用户关闭", 0.5});
  std::string failure;
  OrvoUtils::adManager->showReardVideoAd(
      std::make_shared<RewardVideoCallBack>(nullptr, [&](const std::string& msg) { failure = msg; }));
  engine.runFor(1);
  // The host's message reaches the failure action unchanged.
  EXPECT_EQ(failure, "用户关闭");
}

TEST_F(AndroidAgentTest, NativeIconCarriesTheScreenAndRefreshes) {
  OrvoAdManager& manager = configure(R"({"native_icon_refresh_time": 8})");
  OrvoAdParame param(nullptr, 10, 20, -1, -1);
  param.location = 7;
  // A width set by the caller does not survive: the agent writes the screen size into the JSON, so
  // Java gets 1080 and not 1.
  param.winSizeWidth = 1;
  manager.showNativeIconAd(param);
  auto calls = host->callsTo("showNativeIcon");
  ASSERT_EQ(calls.size(), 1u);
  rr::Json json = jsonArg(calls[0]);
  EXPECT_EQ(json["location"], 7);
  EXPECT_EQ(json["left"], 10);
  EXPECT_EQ(json["winSizeWidth"], 1080);
  EXPECT_EQ(json["winSizeHeight"], 1920);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器原生悬浮ICON 配置：#native_icon_refresh_time=8"));
  // One period of 8 seconds has passed, so the first call is followed by one repeat.
  gameSeconds(8.05);
  EXPECT_EQ(host->callsTo("showNativeIcon").size(), 2u);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:定时8秒刷新ICON！"));
  manager.hideNativeIcon();
  ASSERT_EQ(host->callsTo("hideNativeIcon").size(), 1u);
  EXPECT_TRUE(host->callsTo("hideNativeIcon")[0].args.empty());
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u);
}

TEST_F(AndroidAgentTest, IconWithoutTheServerKeyIsRefused) {
  configure("{}");
  OrvoUtils::adManager->showNativeIconAd(OrvoAdParame(1, false));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器未开启原生悬浮ICON"));
  EXPECT_TRUE(host->callsTo("showNativeIcon").empty());
}

TEST_F(AndroidAgentTest, TimedInterstitialPassesTheManagersGatesEachTime) {
  // The timer runs here without a location list, which the debug agent does insist on. The period
  // is given as text and the spacing as a number; both are accepted.
  configure(R"({"interval_time_show_cp": "3", "interstitial_show_interval_time": 5})");
  gameSeconds(3.05);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:定时调用插屏广告！"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示插屏广告 #location=99999"));
  // The first timed interstitial passes, because no earlier one has set a time to measure the
  // spacing from.
  EXPECT_EQ(host->callsTo("showInterstitial").size(), 1u);
  advanceSeconds(3);  // the SDK clock follows the game time by hand here
  // The second tick falls due at 6 game seconds. By the SDK clock 3 seconds have passed since the
  // first interstitial, less than the 5 required, so the timer fires but no Java call follows.
  gameSeconds(3);
  EXPECT_EQ(host->callsTo("showInterstitial").size(), 1u);  // refused by the spacing
  EXPECT_TRUE(logs.contains("#interstitial_show_interval_time=5 #interval=3"));
}

TEST_F(AndroidAgentTest, CustomAdsAndBlinkingBannerMakeNoJavaCalls) {
  OrvoAdManager& manager = configure("{}");
  manager.ShowCurBannerAd();
  manager.HideCurBannerAd();
  manager.showCustomAd(OrvoAdParame(2, false));
  manager.hideCustomAd(2);
  // Looks at the whole call record instead of single method names, so a call under an unexpected
  // name would show as well.
  EXPECT_TRUE(host->calls().empty());
}

class AndroidWithoutJavaClassTest : public test::AdManagerTest {};

TEST_F(AndroidWithoutJavaClassTest, MissingClassIsLoggedAndCallsAreSkipped) {
  // The platform is set before the manager is made, because the agent is picked for it and looks
  // for its Java class at that point.
  rr::Device::setPlatform(rr::PlatformKind::Android);  // no Java side registered
  OrvoAdManager& manager = makeManager();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:erro JNI类没有找到！ #msg="));
  EXPECT_FALSE(OrvoAdAgentNativeAndroid::androidJavaClass);
  manager.showBannerAd(1);
  manager.showIntersititialAd(0);
  manager.showReardVideoAd(std::make_shared<RewardVideoCallBack>());
  // The calls are dropped before they are tried, so no call error is logged on top of the missing
  // class.
  EXPECT_FALSE(logs.contains("JNI Call Error"));
}

}  // namespace
}  // namespace OrvoAdComponent
