// Debug ad agent operations over the simulated views of OrvoUtils.
#include "sdk/ads/orvo_ad_agent_debug.hpp"

#include <memory>

#include "engine/log/format.hpp"
#include "sdk/ads/ad_location_switches.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_timer.hpp"

namespace OrvoAdComponent {

using namespace adAgentSupport;

// Plays the part of an ad network by creating and destroying simulated views. initAdConfig loads
// the location switches that showBannerAd and showIntersititialAd look up; until then each
// location counts as on. Banner and icon each have a repeating timer that creates the view again,
// and its tag must be cleared when the view is hidden.
void OrvoAdAgentDebug::initAdConfig() {
  // Without a location list there is no timed interstitial here either; the interval reads as a float.
  if (!readLocationConfigs(adConfigs)) return;
  float seconds = OrvoUtilsAds::getConfigFloatValue("interval_time_show_cp", -1);
  if (seconds > 0) startTimedInterstitial(seconds);
}

void OrvoAdAgentDebug::showBannerAd(const OrvoAdParame& orvoAdParame) {
  if (!bannerSwitches(adConfigs, orvoAdParame).show_banner_ad) {
    OrvoUtilsAds::showLog("当前位置不显示Banner！");
    recordSwitchOff("banner", orvoAdParame, "show_banner_ad");
    // A banner still up from another location goes too, along with its refresh timer.
    hideBannerAd();
    return;
  }
  OrvoUtilsAds::createNativeBanner();
  clearRefreshTimer(refreshBannerTimer, false);
  int seconds = OrvoUtilsAds::getConfigIntValue("banner_refresh_time", -1);
  OrvoUtilsAds::showLog(rr::format("服务器Banner 配置：#refreshBannerTime:{}", seconds));
  // With 30 the banner is created again every 30 seconds; 0 or the default -1 starts no timer.
  if (seconds > 0)
    refreshBannerTimer = startRefreshTimer(static_cast<float>(seconds), [seconds]() {
      OrvoUtilsAds::showLog(rr::format("定时{}秒刷新Banner！", seconds));
      OrvoUtilsAds::createNativeBanner();
    });
}

void OrvoAdAgentDebug::hideBannerAd() {
  // A timer left running would bring the banner back at its next tick.
  clearRefreshTimer(refreshBannerTimer, true);
  OrvoUtilsAds::destroyNativeBanner();
}

// Touches the view alone: the refresh timer keeps its state, unlike in hideBannerAd.
void OrvoAdAgentDebug::showCurBannerAd() { OrvoUtilsAds::createNativeBanner(); }
void OrvoAdAgentDebug::hideCurBannerAd() { OrvoUtilsAds::destroyNativeBanner(); }

void OrvoAdAgentDebug::showIntersititialAd(const OrvoAdParame& orvoAdParame) {
  if (interstitialSwitches(adConfigs, orvoAdParame).show_intersitial_ad)
    OrvoUtilsAds::createNativeIntersitial();
  else {
    OrvoUtilsAds::showLog("当前位置不显示插屏！");
    recordSwitchOff("interstitial", orvoAdParame, "show_intersitial_ad");
  }
}

void OrvoAdAgentDebug::showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) {
  // This record also tells the manager's askAgent that the agent answered, so no "asked" record is
  // added.
  AdDecisionTrail::record("rewarded", -1, "rewarded", "agent_answer", "the simulated agent rewards at once");
  // Runs before the method returns, so the manager finds the request settled straight after
  // asking.
  if (rewardVideoCallBack && rewardVideoCallBack->onSuccess) rewardVideoCallBack->onSuccess();
}

rr::GameObject* OrvoAdAgentDebug::showNativeIcon(const OrvoAdParame& orvoAdParame) {
  OrvoAdParame record = orvoAdParame;
  OrvoUtilsAds::createNativeIcon(record);
  clearRefreshTimer(refreshIconTimer, false);
  int seconds = iconRefreshSeconds("#icon_jump_native=");
  // An icon placed on a screen goes with it: its refresh must not bring it back on the ad canvas.
  const bool onAScreen = static_cast<bool>(record.parent);
  // The tick needs its own tag, which exists only once startRefreshTimer has returned; the shared
  // int carries it into the lambda afterwards.
  auto timer = std::make_shared<int>(-1);
  refreshIconTimer =
      startRefreshTimer(static_cast<float>(seconds), [record, seconds, onAScreen, timer]() mutable {
        if (onAScreen && !record.parent) {
          // Uses the shared tag and not the member, so the tick needs no pointer to the agent.
          OrvoTimer::ClearTimer(*timer);
          return;
        }
        OrvoUtilsAds::showLog(rr::format("定时{}秒刷新ICON！", seconds));
        OrvoUtilsAds::createNativeIcon(record);
      });
  *timer = refreshIconTimer;
  return nullptr;
}

void OrvoAdAgentDebug::hideNativeIcon() {
  clearRefreshTimer(refreshIconTimer, true);
  OrvoUtilsAds::destroyNativeIcon();
}

}  // namespace OrvoAdComponent
