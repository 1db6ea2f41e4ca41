// Slider value rules, visuals and pointer dragging.
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace rr {
namespace {
// Keeps a value within a range, shows it through the anchors of a fill and a handle, and lets the
// pointer set it. The public value and range setters end in set, which clamps, refreshes the
// visuals and then tells listeners if the value changed. Pointer input takes the same path:
// followPointer turns a screen position into a fraction of the track and hands it to
// setNormalizedValue. Direction matters just for drawing and pointer reading, so the stored value
// does not depend on it.
bool horizontal(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
// In these directions the value grows towards the left or the bottom, against the axis, so
// fractions are mirrored as 1 - n.
bool reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::clampValue(float v) const {
  // The ends are sorted first because min may be greater than max and std::clamp needs lo <= hi.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Clamping would let NaN through, since its comparisons are all false, so NaN becomes the lower
  // end.
  v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  float c = clampValue(v);
  if (c == value_) {
    // An unchanged value can still need redrawing: when max goes from 1 to 2, a value of 1 stays
    // but its handle moves from the end to the middle.
    updateVisuals();
    return;
  }
  value_ = c;
  // The visuals come before the listeners, so a callback finds fill and handle already at the new
  // value.
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
}
void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
}
void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
}
void Slider::setDirection(SliderDirection d) {
  direction_ = d;
  updateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it counts as the start.
  if (min_ == max_) return 0;
  return math::clamp01(math::inverseLerp(min_, max_, value_));
}

void Slider::setNormalizedValue(float v) { setValue(math::lerpUnclamped(min_, max_, math::clamp01(v))); }

void Slider::setFillRect(RectTransform* r) {
  fillRect_ = r;
  updateVisuals();
}
void Slider::setHandleRect(RectTransform* r) {
  handleRect_ = r;
  updateVisuals();
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  int axis = horizontal(direction_) ? 0 : 1;
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed(direction_))
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    // The cross axis keeps anchors 0 to 1. Along the slide axis a fraction of 0.25 fills 0 to
    // 0.25, or 0.75 to 1 when reversed.
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at one point along the slide axis, so the handle's length there comes from
    // its size delta alone.
    lo[axis] = hi[axis] = reversed(direction_) ? 1 - n : n;
    handle->setAnchors(lo, hi);
  }
}

void Slider::followPointer(const PointerEventData& data) {
  // The area the handle (or the fill) moves in is what the pointer position is measured against.
  RectTransform* area = nullptr;
  // The parent is used because the handle's anchors are fractions of the parent's rect. If the
  // parent is no rect the cast gives null and the next candidate is tried.
  if (RectTransform* h = handleRect_.get()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area)
    if (RectTransform* f = fillRect_.get()) area = dynamic_cast<RectTransform*>(f->parent());
  if (!area) area = dynamic_cast<RectTransform*>(transform());
  Vector2 local;
  if (!area || !area->screenPointToLocal(data.position, local)) return;
  Rect r = area->rect();
  int axis = horizontal(direction_) ? 0 : 1;
  if (r.size()[axis] <= 0) return;
  // In an area from -100 to 100 a pointer at 50 gives 150 / 200 = 0.75, which becomes 0.25 when
  // reversed. Pointers beyond the ends stop at 0 or 1.
  float n = math::clamp01((local[axis] - r.min()[axis]) / r.size()[axis]);
  setNormalizedValue(reversed(direction_) ? 1 - n : n);
}

bool Slider::handles(UiEventType type) const {
  return type == UiEventType::Drag || type == UiEventType::InitializePotentialDrag ||
         Selectable::handles(type);
}

void Slider::onUiEvent(UiEventType type, PointerEventData& data) {
  switch (type) {
    case UiEventType::InitializePotentialDrag:
      data.useDragThreshold = false;  // the handle follows at once
      return;
    case UiEventType::Drag:
      if (data.button == 0 && isInteractable()) followPointer(data);
      return;
    case UiEventType::PointerDown:
      // The base goes first so that the control is selected and marked pressed; the value then
      // jumps to the pointer without waiting for a drag.
      Selectable::onUiEvent(type, data);
      if (data.button == 0 && isInteractable()) followPointer(data);
      return;
    default:
      Selectable::onUiEvent(type, data);
  }
}

void Slider::onEnable() {
  Selectable::onEnable();
  // Fields are bound straight to the members and bypass set, so a loaded value is brought into
  // range here, without telling listeners.
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::describeFields(FieldList<Slider>& f) {
  f.inherit<Selectable>()
      .add("minValue", &Slider::min_)
      .add("maxValue", &Slider::max_)
      .add("wholeNumbers", &Slider::wholeNumbers_)
      .add("value", &Slider::value_)
      .add("direction", &Slider::direction_)
      .add("fillRect", &Slider::fillRect_)
      .add("handleRect", &Slider::handleRect_);
}

}  // namespace rr
