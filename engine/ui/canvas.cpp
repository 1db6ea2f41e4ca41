// Canvas screen fitting and scale factors.
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr {

// Needs an attached canvas, because refresh() reaches the scene through the game object.
void Canvas::setRenderMode(RenderMode mode) {
  renderMode_ = mode;
  refresh();
}

void Canvas::setSortingOrder(int order) {
  // Kept in the signed 16-bit range: 40000 is stored as 32767, and a later 50000 clamps to the
  // same value and returns early.
  int clamped = std::clamp(order, -32768, 32767);
  if (clamped == sortingOrder_) return;
  sortingOrder_ = clamped;
  if (gameObject()) CanvasSystem::of(*gameObject()).noteRayChange();  // none while read from a file
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent, so this canvas does not find itself.
  Transform* p = transform()->parent();
  return !p || !p->gameObject()->getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins;
  // with none above, the result is this canvas.
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (auto* c = p->gameObject()->getComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

Canvas::Stamp Canvas::stampNow(unsigned long long canvasSet) const {
  const InputState& in = gameObject()->scene().engine().input();
  return {in.screenWidth(), in.screenHeight(), transform()->changeCount(), canvasSet};
}

void Canvas::refreshIfChanged(unsigned long long canvasSet, int screenWidth, int screenHeight) {
  // Stored before the comparison because refresh() stamps with canvasSet_; with the old number in
  // the stamp, the next call would see a difference and refresh again.
  canvasSet_ = canvasSet;
  if (Stamp{screenWidth, screenHeight, transform()->changeCount(), canvasSet} != refreshed_) refresh();
}

void Canvas::refresh() {
  fit();
  CanvasSystem::of(*gameObject()).noteRayChange();  // the fit may drop or take the canvas's rect
  refreshed_ = stampNow(canvasSet_);                // after the fit, which may have moved the canvas
}

// Sizes the rect to the screen only for an active root canvas outside world space; any other
// canvas keeps its own layout and gets scale factor 1.
void Canvas::fit() {
  RectTransform* rt = rectTransform();
  bool drive = isActiveAndEnabled() && rt && isRootCanvas() && renderMode_ != RenderMode::WorldSpace;
  // Releases the earlier rect first, both when the canvas stops qualifying and when its
  // RectTransform is now a different one.
  if (driven_ && (driven_ != rt || !drive)) {
    driven_->drive(false);
    driven_ = nullptr;
  }
  if (!drive) {
    scaleFactor_ = 1;
    return;
  }
  InputState& in = gameObject()->scene().engine().input();
  Vector2 screen{static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
  auto* scaler = gameObject()->getComponent<CanvasScaler>();
  float s = scaler && scaler->isActiveAndEnabled() ? scaler->scaleFor(screen) : 1.0f;
  // Written as !(s > 0) so that NaN is caught along with zero and negatives; the factor divides
  // the screen size below.
  if (!(s > 0) || !std::isfinite(s)) s = 1;
  scaleFactor_ = s;
  driven_ = rt;
  rt->drive(true);
  // With a 1920x1080 screen and s = 1.5 the size is 1280x720, centred at (960, 540); the local
  // scale of 1.5 then makes it cover the screen again.
  rt->setDrivenLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, screen / s);
  // Scale and rotation are written only when they differ, so refitting an unchanged canvas leaves
  // them alone.
  if (rt->localScale() != Vector3{s, s, s}) rt->setLocalScale({s, s, s});
  if (rt->localRotation() != math::identity()) rt->setLocalRotation(math::identity());
}

void Canvas::onEnable() {
  CanvasSystem::of(*gameObject()).add(this);
  gameObject()->scene().engine().system<EventSystem>();  // a canvas takes pointer input from now on
  refresh();
}

void Canvas::onDisable() {
  CanvasSystem::of(*gameObject()).remove(this);
  if (driven_) driven_->drive(false);
  // Cleared so that a later fit() does not release the same rect again.
  driven_ = nullptr;
}

void Canvas::describeFields(FieldList<Canvas>& f) {
  f.add("renderMode", &Canvas::renderMode_)
      .custom("sortingOrder",
              [](Canvas& c, const Json& j, FieldReader&) { c.setSortingOrder(FieldReader::readInt(j)); });
}

void CanvasScaler::setUiScaleMode(ScaleMode m) {
  mode_ = m;
  changed();
}
void CanvasScaler::setScaleFactor(float f) {
  scaleFactor_ = f;
  changed();
}
void CanvasScaler::setReferenceResolution(Vector2 r) {
  referenceResolution_ = r;
  changed();
}
void CanvasScaler::setScreenMatchMode(ScreenMatchMode m) {
  matchMode_ = m;
  changed();
}
void CanvasScaler::setMatchWidthOrHeight(float m) {
  match_ = math::clamp01(m);
  changed();
}

// Screen code reads canvas sizes right after changing the scaler, so the canvas follows at once.
void CanvasScaler::changed() {
  // Does nothing when the scaler has no game object yet or sits on one without a canvas.
  if (auto* c = gameObject() ? gameObject()->getComponent<Canvas>() : nullptr) c->refresh();
}
// fit() uses the scaler only while it is active and enabled, so switching it either way calls for
// a new fit.
void CanvasScaler::onEnable() { changed(); }
void CanvasScaler::onDisable() { changed(); }

// Returns screen pixels per canvas unit; fit() replaces an unusable result with 1.
float CanvasScaler::scaleFor(Vector2 screen) const {
  switch (mode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ConstantPhysicalSize:
      // No display density is known: one canvas unit is one pixel, as at the reference 96 dpi.
      return 1;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // Keeps the divisions and the logarithms below on positive numbers.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float w = screen.x / referenceResolution_.x, h = screen.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      // For a 1920x1080 screen and a 1280x960 reference, w is 1.5 and h is 1.125. Expand takes
      // 1.125, so the canvas is never smaller than the reference on either axis; Shrink takes 1.5,
      // giving 1280x720, never larger.
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending on a log scale keeps a 2x wider and 2x shorter screen at factor 1 for a match of 0.5.
  return std::exp2(std::lerp(std::log2(w), std::log2(h), match_));
}

void CanvasScaler::describeFields(FieldList<CanvasScaler>& f) {
  f.add("uiScaleMode", &CanvasScaler::mode_)
      .add("scaleFactor", &CanvasScaler::scaleFactor_)
      .add("referenceResolution", &CanvasScaler::referenceResolution_)
      .add("screenMatchMode", &CanvasScaler::matchMode_)
      .custom("matchWidthOrHeight", [](CanvasScaler& s, const Json& j, FieldReader&) {
        // Clamped as in the setter, which keeps the blend between the two ratios.
        s.match_ = math::clamp01(FieldReader::readFloat(j));
      });
}

void GraphicRaycaster::setIgnoreReversedGraphics(bool on) {
  if (on == ignoreReversed_) return;
  ignoreReversed_ = on;
  // Without a game object there is no canvas system to notify.
  if (gameObject()) CanvasSystem::of(*gameObject()).noteRayChange();
}
void GraphicRaycaster::onEnable() { CanvasSystem::of(*gameObject()).noteRayChange(); }
void GraphicRaycaster::onDisable() { CanvasSystem::of(*gameObject()).noteRayChange(); }

void GraphicRaycaster::describeFields(FieldList<GraphicRaycaster>& f) {
  f.add("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversed_);
}

}  // namespace rr
