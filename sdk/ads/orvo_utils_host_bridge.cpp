// The mini-game host bridge of OrvoUtils. The hosts' script side is not part of this build, so the
// operations have nothing to hand their request to; the host agents that call them are never created here.
#include "sdk/ads/orvo_utils_ads.hpp"

namespace OrvoAdComponent {

void OrvoUtilsAds::showKyxRewardVideo() {}
void OrvoUtilsAds::showKyxBannerAd(int) {}
void OrvoUtilsAds::hideKyxBannerAd() {}
void OrvoUtilsAds::showCurKyxBannerAd() {}
void OrvoUtilsAds::hideCurKyxBannerAd() {}
void OrvoUtilsAds::showKyxIntersititialAd(int) {}
void OrvoUtilsAds::showKyxCustomAd(const std::string&) {}
void OrvoUtilsAds::hideKyxCustomAd(int) {}

}  // namespace OrvoAdComponent
