// Android ad agent operations.
#include "sdk/ads/orvo_ad_agent_native_android.hpp"

#include <exception>

#include "engine/input/input.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/ads/ad_location_switches.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/ads/reward_video_outcome.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/android_java_class_helper.hpp"
#include "sdk/core/orvo_constant.hpp"

namespace OrvoAdComponent {

using namespace adAgentSupport;

// Passes ad requests to static methods of one Java class and keeps the refresh timers on this
// side. init must run first, since callJava makes no call without the class handle it stores.
// Banner and interstitial requests are checked against the switches loaded by initAdConfig before
// they reach Java. Banner and icon timers repeat their Java call until the matching hide method
// stops them.
void OrvoAdAgentNativeAndroid::init() {
  const std::string className(OrvoConstant::JniClassName);
  if (!rr::JavaBridge::find(className)) {
    OrvoUtilsAds::showLog(rr::format("erro JNI类没有找到！ #msg=no Java class {} is registered", className));
    // The handle is static and shared by all instances, so a failed init also drops one found
    // earlier.
    androidJavaClass.reset();
    return;
  }
  androidJavaClass = std::make_shared<rr::JavaClass>(className);
}

// Turns a missing class or a thrown std::exception into a returned text, so neither reaches the
// game. Only showReardVideo acts on that text; the other callers ignore it.
std::optional<std::string> OrvoAdAgentNativeAndroid::callJava(std::string_view method,
                                                              const rr::JavaArgs& args) {
  if (!androidJavaClass) return rr::format("no Java class {} was found at init", OrvoConstant::JniClassName);
  try {
    androidJavaClass->callStatic(method, args);
    return std::nullopt;
  } catch (const std::exception& e) {
    AndroidJavaClassHelper::logCallError(method, e);
    return std::string(e.what());
  }
}

void OrvoAdAgentNativeAndroid::initAdConfig() {
  // The result is ignored: without a list the map is empty and every location shows its ads.
  readLocationConfigs(adConfigs);
  // The interval is read as an integer here, and the timer starts whether or not the list is empty.
  int seconds = OrvoUtilsAds::getConfigIntValue("interval_time_show_cp", -1);
  if (seconds > 0) startTimedInterstitial(static_cast<float>(seconds));
}

void OrvoAdAgentNativeAndroid::showBannerAd(const OrvoAdParame& orvoAdParame) {
  if (!bannerSwitches(adConfigs, orvoAdParame).show_banner_ad) {
    OrvoUtilsAds::showLog("当前位置不显示Banner！");
    recordSwitchOff("banner", orvoAdParame, "show_banner_ad");
    // Also ends a banner shown for another location, together with its timer.
    hideBannerAd();
    return;
  }
  // Copied out because the timer's lambda outlives the parameter reference.
  const int location = orvoAdParame.location;
  callJava("showBanner", {OrvoAdParame(location, false).toJsonText()});
  clearRefreshTimer(refreshBannerTimer, false);
  int seconds = OrvoUtilsAds::getConfigIntValue("banner_refresh_time", -1);
  OrvoUtilsAds::showLog(rr::format("服务器Banner 配置：#refreshBannerTime{}", seconds));
  if (seconds > 0)
    refreshBannerTimer = startRefreshTimer(static_cast<float>(seconds), [location, seconds]() {
      OrvoUtilsAds::showLog(rr::format("定时{}秒刷新Banner！", seconds));
      // The flag is true on a refresh and false on the first call above. callJava is static, so
      // the tick does not need the agent to be alive.
      callJava("showBanner", {OrvoAdParame(location, true).toJsonText()});
    });
}

void OrvoAdAgentNativeAndroid::hideBannerAd() {
  // Otherwise the next tick would ask Java for the banner again.
  clearRefreshTimer(refreshBannerTimer, true);
  callJava("hideBanner", {std::string()});
}

void OrvoAdAgentNativeAndroid::showIntersititialAd(const OrvoAdParame& orvoAdParame) {
  if (interstitialSwitches(adConfigs, orvoAdParame).show_intersitial_ad)
    callJava("showInterstitial");
  else {
    OrvoUtilsAds::showLog("当前位置不显示插屏！");
    recordSwitchOff("interstitial", orvoAdParame, "show_intersitial_ad");
  }
}

void OrvoAdAgentNativeAndroid::showIntersititialVideoAd() { callJava("showFullScreenVideo"); }

void OrvoAdAgentNativeAndroid::showReardVideo(
    const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) {
  // An empty result means only that Java took the call; the outcome comes later through the
  // manager's rewardVideoAdCallBack, so the callback is not run here.
  std::optional<std::string> problem = callJava("showVideo");
  if (!problem) return;
  // No video plays, so no result will come: the caller fails now instead of waiting for ever.
  OrvoUtilsAds::showLog(
      rr::format("showVideo could not be called ({}): the rewarded video fails", rr::outsideText(*problem)),
      OrvoLogType::Error);
  // Counts as the agent's own answer, which keeps askAgent from recording the request as merely
  // asked.
  AdDecisionTrail::record("rewarded", -1, "failed", "agent_error", "the host's showVideo could not be called",
                          {{"problem", rr::outsideText(*problem)}});
  if (rewardVideoCallBack) runRewardVideoFail(*rewardVideoCallBack, rewardVideoLoadFailedText());
}

rr::GameObject* OrvoAdAgentNativeAndroid::showNativeIcon(const OrvoAdParame& orvoAdParame) {
  OrvoAdParame record = orvoAdParame;
  record.winSizeWidth = rr::Screen::width();
  record.winSizeHeight = rr::Screen::height();
  // The parent is dropped before the record becomes JSON, so here the refresh does not depend on a
  // screen as it does in the debug agent.
  record.parent.reset();
  // Built once: each refresh sends this same text, with the screen size as it was at the first
  // call.
  const std::string json = record.toJsonText();
  callJava("showNativeIcon", {json});
  clearRefreshTimer(refreshIconTimer, false);
  // Outside debug the manager already refuses values of 0 or less, so the fallback matters there
  // for 1 to 3: a setting of 2 refreshes every 15 seconds.
  int seconds = iconRefreshSeconds("#native_icon_refresh_time=");
  refreshIconTimer = startRefreshTimer(static_cast<float>(seconds), [json, seconds]() {
    OrvoUtilsAds::showLog(rr::format("定时{}秒刷新ICON！", seconds));
    callJava("showNativeIcon", {json});
  });
  return nullptr;
}

void OrvoAdAgentNativeAndroid::hideNativeIcon() {
  // The timer goes first, as its tick would show the icon again.
  clearRefreshTimer(refreshIconTimer, true);
  callJava("hideNativeIcon");
}

}  // namespace OrvoAdComponent
