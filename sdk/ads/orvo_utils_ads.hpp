// The ads part of the SDK's facade: the ad manager, the simulated ad views of the debug agent and the
// mini-game host's ad bridge. OrvoUtils inherits these.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace rr {
class GameObject;
}  // namespace rr

namespace OrvoAdComponent {

class OrvoAdManager;
class OrvoAdParame;

// Every mutable process-wide field of OrvoUtilsAds, with its initial value: a reset is `adsState = {}`.
struct OrvoUtilsAdsState {
  std::shared_ptr<OrvoAdManager> adManager;
  // The live simulated ad views, one of each kind.
  rr::Ref<rr::GameObject> _nativeBannerAd;
  rr::Ref<rr::GameObject> _nativeIntersitialAd;
  rr::Ref<rr::GameObject> _nativeIconAd;
};

class OrvoUtilsAds : public OrvoUtilsServices {
 public:
  static inline OrvoUtilsAdsState adsState;
  // The named fields, as the callers know them.
  static inline std::shared_ptr<OrvoAdManager>& adManager = adsState.adManager;
  static inline rr::Ref<rr::GameObject>& _nativeBannerAd = adsState._nativeBannerAd;
  static inline rr::Ref<rr::GameObject>& _nativeIntersitialAd = adsState._nativeIntersitialAd;
  static inline rr::Ref<rr::GameObject>& _nativeIconAd = adsState._nativeIconAd;

  // ---- Simulated ad views (the debug ad agent's) ----
  static rr::GameObject* createNativeBanner();
  static void destroyNativeBanner();
  static rr::GameObject* createNativeIntersitial();
  static rr::GameObject* createNativeIcon(OrvoAdParame& param);
  static void destroyNativeIcon();
  // Pixels along the bottom of the screen that the live simulated banner covers; 0 when none shows.
  static float nativeBannerScreenHeight();

  // ---- Mini-game host bridge: the host's script side lies outside this build ----
  static void showKyxRewardVideo();
  static void showKyxBannerAd(int location);
  static void hideKyxBannerAd();
  static void showCurKyxBannerAd();
  static void hideCurKyxBannerAd();
  static void showKyxIntersititialAd(int location);
  static void showKyxCustomAd(const std::string& adParameJson);
  static void hideKyxCustomAd(int location);
};

}  // namespace OrvoAdComponent
