// The one entry point for showing and hiding ads: common gates, time rules, the rewarded flow, the agent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/json/json_fwd.hpp"
#include "sdk/ads/ad_agent.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/ads/reward_video_call_back.hpp"

namespace rr {
class GameObject;
}

namespace OrvoAdComponent {

// Each operation tests its gates in order (ads on, server configuration ready, start-up grace time,
// interstitial spacing) and stops at the first that fails, without reaching the agent.
class OrvoAdManager {
 public:
  // The pending rewarded-video callback; at most one.
  std::shared_ptr<RewardVideoCallBack> rewardVideoCallBackObj;
  std::shared_ptr<AdAgent> adAgent;
  // Height of the shown banner in canvas units, to lift a button above it.
  float bannerHeight = 315;
  // Unix milliseconds at which the last interstitial passed the spacing check.
  std::int64_t insertLastShowTime = 0;
  bool isMoveBtnBanner = false;
  rr::Ref<rr::Transform> moveButton;

  // Creates the platform's agent (init).
  explicit OrvoAdManager(float bannerHeight = 315);

  void init();
  // When the server configuration is ready: the agent reads its location switches.
  void initAdConfig();
  void showBannerAd(int location);
  void hideBannerAd();
  void ShowCurBannerAd();
  void HideCurBannerAd();
  void showIntersititialAd(int location);
  void showIntersitialVideoAd();
  // Ads off: rewarded at once. Not ready: fails at once. Otherwise the result comes later.
  void showReardVideoAd(const std::shared_ptr<RewardVideoCallBack>& callBack);
  // The host's rewarded result: a JSON object {"code", "msg"}, code 1 meaning rewarded.
  void rewardVideoAdCallBack(const std::string& result);
  // Always null: no platform returns a node.
  rr::GameObject* showNativeIconAd(const OrvoAdParame& param);
  void hideNativeIcon();
  void showCustomAd(const OrvoAdParame& param);
  void hideCustomAd(int location);
  void ShowMoveBtnBanner(int location, rr::Transform* button);
  void moveBannerAdButton();
  // A platform's notice that an ad was shown (or failed); a shown banner may report its height.
  void adShowListener(int adType, int peloAdStatus, const rr::Json* jsonData);
  bool checkShowAdTime();
  bool checkInsertAdTime();
};

}  // namespace OrvoAdComponent
