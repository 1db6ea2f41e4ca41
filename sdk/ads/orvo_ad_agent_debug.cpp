// Debug ad agent operations over the simulated views of OrvoUtils.
#include "sdk/ads/orvo_ad_agent_debug.hpp"

#include "engine/log/format.hpp"
#include "sdk/ads/ad_location_switches.hpp"
#include "sdk/foundation/orvo_utils.hpp"

namespace OrvoAdComponent {

using namespace adAgentSupport;

void OrvoAdAgentDebug::initAdConfig() {
  // Without a location list there is no timed interstitial here either; the interval reads as a float.
  if (!readLocationConfigs(adConfigs)) return;
  float seconds = OrvoUtils::getConfigFloatValue("interval_time_show_cp", -1);
  if (seconds > 0) startTimedInterstitial(seconds);
}

void OrvoAdAgentDebug::showBannerAd(const OrvoAdParame& orvoAdParame) {
  if (!bannerSwitches(adConfigs, orvoAdParame).show_banner_ad) {
    OrvoUtils::showLog("当前位置不显示Banner！");
    hideBannerAd();
    return;
  }
  OrvoUtils::createNativeBanner();
  clearRefreshTimer(refreshBannerTimer, false);
  int seconds = OrvoUtils::getConfigIntValue("banner_refresh_time", -1);
  OrvoUtils::showLog(rr::format("服务器Banner 配置：#refreshBannerTime:{}", seconds));
  if (seconds > 0)
    refreshBannerTimer = startRefreshTimer(static_cast<float>(seconds), [seconds]() {
      OrvoUtils::showLog(rr::format("定时{}秒刷新Banner！", seconds));
      OrvoUtils::createNativeBanner();
    });
}

void OrvoAdAgentDebug::hideBannerAd() {
  clearRefreshTimer(refreshBannerTimer, true);
  OrvoUtils::destroyNativeBanner();
}

void OrvoAdAgentDebug::showCurBannerAd() { OrvoUtils::createNativeBanner(); }
void OrvoAdAgentDebug::hideCurBannerAd() { OrvoUtils::destroyNativeBanner(); }

void OrvoAdAgentDebug::showIntersititialAd(const OrvoAdParame& orvoAdParame) {
  if (interstitialSwitches(adConfigs, orvoAdParame).show_intersitial_ad)
    OrvoUtils::createNativeIntersitial();
  else
    OrvoUtils::showLog("当前位置不显示插屏！");
}

void OrvoAdAgentDebug::showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) {
  if (rewardVideoCallBack && rewardVideoCallBack->onSuccess) rewardVideoCallBack->onSuccess();
}

rr::GameObject* OrvoAdAgentDebug::showNativeIcon(const OrvoAdParame& orvoAdParame) {
  OrvoAdParame record = orvoAdParame;
  OrvoUtils::createNativeIcon(record);
  clearRefreshTimer(refreshIconTimer, false);
  int seconds = iconRefreshSeconds("#icon_jump_native=");
  refreshIconTimer = startRefreshTimer(static_cast<float>(seconds), [record, seconds]() mutable {
    OrvoUtils::showLog(rr::format("定时{}秒刷新ICON！", seconds));
    OrvoUtils::createNativeIcon(record);
  });
  return nullptr;
}

void OrvoAdAgentDebug::hideNativeIcon() {
  clearRefreshTimer(refreshIconTimer, true);
  OrvoUtils::destroyNativeIcon();
}

}  // namespace OrvoAdComponent
