// The mini-game host bridge of OrvoUtils. The hosts' script side is not part of this build, so the
// operations have nothing to hand their request to; the host agents that call them are never created here.
#include "sdk/foundation/orvo_utils.hpp"

namespace OrvoAdComponent {

void OrvoUtils::showKyxRewardVideo() {}
void OrvoUtils::showKyxBannerAd(int) {}
void OrvoUtils::hideKyxBannerAd() {}
void OrvoUtils::showCurKyxBannerAd() {}
void OrvoUtils::hideCurKyxBannerAd() {}
void OrvoUtils::showKyxIntersititialAd(int) {}
void OrvoUtils::showKyxCustomAd(const std::string&) {}
void OrvoUtils::hideKyxCustomAd(int) {}

}  // namespace OrvoAdComponent
