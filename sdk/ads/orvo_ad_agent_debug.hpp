// The debug ad agent (editor and every platform without a native agent): ads are the SDK's own simulated
// views on the ad canvas.
#pragma once
#include <map>

#include "sdk/ads/ad_agent.hpp"
#include "sdk/ads/orvo_ad_config.hpp"

namespace OrvoAdComponent {

class OrvoAdAgentDebug : public AdAgent {
 public:
  std::map<int, OrvoAdConfig> adConfigs;
  int refreshIconTimer = -1;
  int refreshBannerTimer = -1;

  void init() override {}
  void showBannerAd(const OrvoAdParame& orvoAdParame) override;
  void hideBannerAd() override;
  void showCurBannerAd() override;
  void hideCurBannerAd() override;
  void showIntersititialAd(const OrvoAdParame& orvoAdParame) override;
  // Rewards at once; no failure is simulated.
  void showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) override;
  rr::GameObject* showNativeIcon(const OrvoAdParame& orvoAdParame) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override {}
  void initAdConfig() override;
  void showCustomAd(const OrvoAdParame&) override {}
  void hideCustomAd(int) override {}
};

}  // namespace OrvoAdComponent
