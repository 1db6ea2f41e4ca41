// The native ad views' buttons, the banner's content proportions and the interstitial's close delay.
#include "sdk/panels/native_ad_views.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {
namespace {
// Binds one click handler to the named buttons of an ad view's template, sizes the banner strip to
// its canvas and holds back the interstitial's close button. The click brings no sender with it,
// so the handler asks the event system which object is selected and branches on that name. The
// banner refits when its parent's size differs from the one last fitted, while the interstitial
// counts unscaled frame time until its delay has passed.
constexpr const char* kButtonNames[] = {"BtnClose", "BtnDownLoad", "BtnHideDownLoad"};

rr::Vector2 parentSize(const rr::Transform* t) {
  auto* parent = dynamic_cast<const rr::RectTransform*>(t->parent());
  return parent ? parent->size() : rr::Vector2{0, 0};
}
}  // namespace

void NativeAdView::awake() {
  for (rr::Button* button : gameObject()->getComponentsInChildren<rr::Button>(true))
    for (const char* name : kButtonNames)
      if (button->gameObject()->name() == name) button->onClick.addListener([this] { OnBtnClickListener(); });
}

void NativeAdView::OnBtnClickListener() {
  rr::GameObject* selected = rr::EventSystem::current().currentSelectedGameObject();
  const std::string btnName = selected ? selected->name() : std::string();
  const std::string line = std::string(viewName()) + " btnName >>>" + btnName;
  if (logsToSdk())
    OrvoUtilsPanels::showLog(line);
  else
    rr::log::info(line);
  if (btnName == "BtnClose")
    close();
  else if (btnName == "BtnDownLoad" || btnName == "BtnHideDownLoad")
    OrvoUtilsPanels::showLog(clickText());
}

void NativeAdView::close() { rr::destroy(gameObject()); }

void NativeBannerAd::start() {
  // Read once, before fit() overwrites the height; reading it at each refit would multiply the
  // density in again.
  if (auto* root = dynamic_cast<rr::RectTransform*>(transform())) templateHeight_ = root->sizeDelta().y;
  fit();
}

void NativeBannerAd::lateUpdate() {
  if (parentSize(transform()) != fittedTo_) fit();
}

void NativeBannerAd::fit() {
  auto* root = dynamic_cast<rr::RectTransform*>(transform());
  rr::Transform* content = transform()->find("Content");
  auto* rect = content ? dynamic_cast<rr::RectTransform*>(content) : nullptr;
  const rr::Vector3 scale = transform()->localScale();
  // The scales are divided by below. Returning before fittedTo_ is set lets lateUpdate try again
  // while the sizes differ.
  if (!root || !rect || scale.x <= 0 || scale.y <= 0) return;
  fittedTo_ = parentSize(transform());
  const float shortSide = std::min(fittedTo_.x, fittedTo_.y);
  const float density = shortSide > 0 ? shortSide / kDesignShortSide : 1;
  root->setSizeDelta({root->sizeDelta().x, templateHeight_ * density});
  // The banner is scaled taller than wide; its content is scaled back so that text and pictures keep
  // their shape, enlarged by the density and narrowed by as much, so that it still fills the strip.
  const float ratio = scale.x / scale.y;
  const float width = root->size().x;
  rect->setLocalScale({density, ratio * density, 1});
  // With a strip 1080 wide and a density of 2, x becomes 540 - 1080 = -540: content stretched
  // across the strip is then 540 units wide and drawn at twice that. Vertically the ratio cancels
  // out, leaving templateHeight_ * density, the strip's own height.
  rect->setSizeDelta({width / density - width, templateHeight_ / ratio});
}

void NativeIntersititialAd::awake() {
  NativeAdView::awake();
  if (rr::Transform* button = transform()->find("Card/BtnClose"))
    button->gameObject()->setActive(closeDelay <= 0);
}

void NativeIntersititialAd::update() {
  if (shownFor >= closeDelay) return;
  shownFor += rr::Time::unscaledDeltaTime();
  // Passed in a single frame, the one that reaches the delay; later frames leave at the first
  // test.
  if (shownFor < closeDelay) return;
  if (rr::Transform* button = transform()->find("Card/BtnClose")) button->gameObject()->setActive(true);
}

void NativeIntersititialAd::describeFields(rr::FieldList<NativeIntersititialAd>& f) {
  f.add("closeDelay", &NativeIntersititialAd::closeDelay);
}

}  // namespace OrvoAdComponent
