// Mini-game host agents: each ad request becomes one host bridge call.
#include "sdk/ads/orvo_ad_agent_host.hpp"

#include "sdk/ads/orvo_utils_ads.hpp"

namespace OrvoAdComponent {

// Passes each request straight to the matching host call and keeps no timers, switches or results
// of its own; banners and interstitials send only their location number.
void OrvoAdAgentHost::showBannerAd(const OrvoAdParame& orvoAdParame) {
  OrvoUtilsAds::showKyxBannerAd(orvoAdParame.location);
}
void OrvoAdAgentHost::hideBannerAd() { OrvoUtilsAds::hideKyxBannerAd(); }
void OrvoAdAgentHost::showCurBannerAd() { OrvoUtilsAds::showCurKyxBannerAd(); }
void OrvoAdAgentHost::hideCurBannerAd() { OrvoUtilsAds::hideCurKyxBannerAd(); }

void OrvoAdAgentHost::showIntersititialAd(const OrvoAdParame& orvoAdParame) {
  OrvoUtilsAds::showKyxIntersititialAd(orvoAdParame.location);
}

void OrvoAdAgentHost::showReardVideo(const std::shared_ptr<RewardVideoCallBack>&) {
  OrvoUtilsAds::showKyxRewardVideo();
}

void OrvoAdAgentHost::showCustomAd(const OrvoAdParame& orvoAdParame) {
  // Hosts built with the flag off drop the request silently; the others receive the whole record
  // as JSON text.
  if (forwardsCustomAds_) OrvoUtilsAds::showKyxCustomAd(orvoAdParame.toJsonText());
}

void OrvoAdAgentHost::hideCustomAd(int location) {
  if (forwardsCustomAds_) OrvoUtilsAds::hideKyxCustomAd(location);
}

}  // namespace OrvoAdComponent
