// Mini-game host agents: each ad request becomes one host bridge call.
#include "sdk/ads/orvo_ad_agent_host.hpp"

#include "sdk/foundation/orvo_utils.hpp"

namespace OrvoAdComponent {

void OrvoAdAgentHost::showBannerAd(const OrvoAdParame& orvoAdParame) {
  OrvoUtils::showKyxBannerAd(orvoAdParame.location);
}
void OrvoAdAgentHost::hideBannerAd() { OrvoUtils::hideKyxBannerAd(); }
void OrvoAdAgentHost::showCurBannerAd() { OrvoUtils::showCurKyxBannerAd(); }
void OrvoAdAgentHost::hideCurBannerAd() { OrvoUtils::hideCurKyxBannerAd(); }

void OrvoAdAgentHost::showIntersititialAd(const OrvoAdParame& orvoAdParame) {
  OrvoUtils::showKyxIntersititialAd(orvoAdParame.location);
}

void OrvoAdAgentHost::showReardVideo(const std::shared_ptr<RewardVideoCallBack>&) {
  OrvoUtils::showKyxRewardVideo();
}

void OrvoAdAgentHost::showCustomAd(const OrvoAdParame& orvoAdParame) {
  if (forwardsCustomAds_) OrvoUtils::showKyxCustomAd(orvoAdParame.toJsonText());
}

void OrvoAdAgentHost::hideCustomAd(int location) {
  if (forwardsCustomAds_) OrvoUtils::hideKyxCustomAd(location);
}

}  // namespace OrvoAdComponent
