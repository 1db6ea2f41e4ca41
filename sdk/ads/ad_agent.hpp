// The platform ad agent behind the ad manager: turns ad requests into the platform's own calls.
#pragma once
#include <memory>

#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/ads/reward_video_call_back.hpp"

namespace rr {
class GameObject;
}

namespace OrvoAdComponent {

class AdAgent {
 public:
  virtual ~AdAgent() = default;
  virtual void init() = 0;
  virtual void showBannerAd(const OrvoAdParame& orvoAdParame) = 0;
  virtual void hideBannerAd() = 0;
  // The chest pop-up's blinking banner: shown and hidden without the refresh timer.
  virtual void showCurBannerAd() = 0;
  virtual void hideCurBannerAd() = 0;
  virtual void showIntersititialAd(const OrvoAdParame& orvoAdParame) = 0;
  // The callback stays with the manager; an agent that answers at once uses it directly.
  virtual void showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) = 0;
  // No platform returns a node: the result is always null.
  virtual rr::GameObject* showNativeIcon(const OrvoAdParame& orvoAdParame) = 0;
  virtual void hideNativeIcon() = 0;
  virtual void showIntersititialVideoAd() = 0;
  virtual void initAdConfig() = 0;
  // The platform's native template ad at a location.
  virtual void showCustomAd(const OrvoAdParame& orvoAdParame) = 0;
  virtual void hideCustomAd(int location) = 0;
};

}  // namespace OrvoAdComponent
