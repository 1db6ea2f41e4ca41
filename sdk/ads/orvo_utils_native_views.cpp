// The simulated ad views of the debug agent, made on the ad canvas.
//
// The views themselves (their templates and components) come with the native ad views; until they are
// set on the SDK object every create operation answers as it does for a missing template: its log lines
// and a null result, which the debug agent ignores.
#include "engine/core/game_object.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"

namespace OrvoAdComponent {
namespace {
void destroyLive(rr::Ref<rr::GameObject>& view) {
  if (view) rr::destroy(view.get());
  view.reset();
}
}  // namespace

rr::GameObject* OrvoUtilsAds::createNativeBanner() {
  showLog("[createNativeBanner]");
  showLog("原生Banner预制体不存在！");
  return nullptr;
}

void OrvoUtilsAds::destroyNativeBanner() { destroyLive(_nativeBannerAd); }

rr::GameObject* OrvoUtilsAds::createNativeIntersitial() {
  showLog("[createNativeIntersitial]");
  showLog("原生插屏预制体不存在！");
  return nullptr;
}

rr::GameObject* OrvoUtilsAds::createNativeIcon(OrvoAdParame&) {
  showLog("原生插屏预制体不存在！");
  return nullptr;
}

void OrvoUtilsAds::destroyNativeIcon() { destroyLive(_nativeIconAd); }

}  // namespace OrvoAdComponent
