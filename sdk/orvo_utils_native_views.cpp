// The simulated ad views of the debug agent, made from the SDK object's templates on the ad canvas. The
// ads part declares them (its agent calls them); they are made here, where templates, canvas and views meet.
#include <algorithm>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/native_ad_views.hpp"

namespace OrvoAdComponent {
namespace {

// The member pointer selects which template to read, so one helper serves all three views. Null
// means either no SDK instance or an unset field, and callers treat both alike.
std::shared_ptr<rr::Template> viewTemplate(std::shared_ptr<rr::Template> OrvoUtils::*field) {
  return OrvoUtils::instance ? OrvoUtils::instance.get()->*field : nullptr;
}

// The reference is cleared along with the destroy, so later calls do not reach an object that is
// on its way out. An empty reference is accepted.
void destroyLive(rr::Ref<rr::GameObject>& view) {
  if (view) rr::destroy(view.get());
  view.reset();
}

// A new view of a kind replaces the live one; it keeps its template's local layout under the canvas.
rr::GameObject* replaceLive(rr::Ref<rr::GameObject>& live, const std::shared_ptr<rr::Template>& prefab,
                            rr::Transform* parent) {
  // The old view goes first; if instantiating throws, `live` is empty and does not point at the
  // destroyed view.
  destroyLive(live);
  rr::GameObject* view = rr::instantiate(prefab, parent);
  live = view;
  return view;
}

// Replaces zero, negative and NaN scales by 1, since a view scaled by zero would be invisible and
// a negative one mirrored.
float positiveOrOne(float s) { return s > 0 ? s : 1.0f; }

}  // namespace

// The template is checked before the live banner is touched, so a missing template returns null
// and leaves the current banner standing.
rr::GameObject* OrvoUtilsAds::createNativeBanner() {
  showLog("[createNativeBanner]");
  std::shared_ptr<rr::Template> prefab = viewTemplate(&OrvoUtils::nativeBannerPrefab);
  if (!prefab) {
    showLog("原生Banner预制体不存在！");
    return nullptr;
  }
  rr::GameObject* canvasObject = OrvoUtils::GetAdCanvas();
  rr::GameObject* view = replaceLive(_nativeBannerAd, prefab, canvasObject->transform());
  float s = 1;
  rr::Canvas* canvas = canvasObject->getComponent<rr::Canvas>();
  auto* canvasRect = dynamic_cast<rr::RectTransform*>(canvasObject->transform());
  // Just a world-space canvas needs the extra factor, taken from its own width; in the other
  // render modes s stays 1.
  if (canvas && canvasRect && canvas->renderMode() == rr::RenderMode::WorldSpace) {
    const rr::Vector2 size = canvasRect->size();
    // The longer side picks the reference width: a canvas 960 wide and 540 high gives 960/1920 =
    // 0.5, one 540 wide and 960 high gives 540/1080 = 0.5.
    s = size.x > size.y ? size.x / 1920.0f : size.x / 1080.0f;
  }
  s = positiveOrOne(s);
  // Chosen by the screen's orientation, not the canvas's, and applied to the height alone: s = 0.5
  // on a portrait screen gives the scale (0.5, 0.9, 0.5).
  const float k = rr::Screen::width() > rr::Screen::height() ? 1.47f : 1.8f;
  view->transform()->setLocalScale({s, s * k, s});
  return view;
}

void OrvoUtilsAds::destroyNativeBanner() { destroyLive(_nativeBannerAd); }

float OrvoUtilsAds::nativeBannerScreenHeight() {
  rr::GameObject* banner = _nativeBannerAd.get();
  // A banner can still be reachable after its destruction was requested, so that is tested as
  // well; a dying or hidden banner takes up no height.
  if (!banner || banner->destroyRequested() || !banner->activeInHierarchy()) return 0;
  auto* rect = dynamic_cast<rr::RectTransform*>(banner->transform());
  if (!rect) return 0;
  const rr::Rect onScreen = rect->screenRect();
  // One pixel of tolerance absorbs rounding at the edge. A banner from 0 to 150 reports 150, one
  // starting at 900 reports 0, and one wholly below the screen is held at 0 by the max.
  return onScreen.yMin() <= 1 ? std::max(0.0f, onScreen.yMax()) : 0;  // a banner along the bottom
}

rr::GameObject* OrvoUtilsAds::createNativeIntersitial() {
  showLog("[createNativeIntersitial]");
  std::shared_ptr<rr::Template> prefab = viewTemplate(&OrvoUtils::nativeIntersitialPrefab);
  if (!prefab) {
    showLog("原生插屏预制体不存在！");
    return nullptr;
  }
  rr::GameObject* view = replaceLive(_nativeIntersitialAd, prefab, OrvoUtils::GetAdCanvas()->transform());
  const float width = static_cast<float>(rr::Screen::width());
  // Scales by screen width, with a further 0.7 in landscape: 1920x1080 gives 0.7, while 720x1280
  // gives 720/1080, about 0.67.
  const float s =
      positiveOrOne(rr::Screen::width() > rr::Screen::height() ? width / 1920.0f * 0.7f : width / 1080.0f);
  view->transform()->setLocalScale({s, s, s});
  // Overrides the template's own position, so the view sits at the canvas's origin whatever the
  // template stored.
  view->transform()->setLocalPosition({0, 0, 0});
  return view;
}

rr::GameObject* OrvoUtilsAds::createNativeIcon(OrvoAdParame& param) {
  std::shared_ptr<rr::Template> prefab = viewTemplate(&OrvoUtils::nativeIconPrefab);
  if (!prefab) {
    showLog("原生插屏预制体不存在！");
    return nullptr;
  }
  // Done after the template check, so a failed call keeps the icon that is showing.
  destroyLive(_nativeIconAd);
  // Made without a parent, unlike the banner; setNodeTransform then places it from `param`.
  rr::GameObject* view = rr::instantiate(prefab, nullptr);
  _nativeIconAd = view;
  OrvoUtils::setNodeTransform(view->transform(), param, false);
  return view;
}

void OrvoUtilsAds::destroyNativeIcon() { destroyLive(_nativeIconAd); }

}  // namespace OrvoAdComponent
