// Scroll view dragging, bounds, inertia and elastic return.
#include "engine/ui/scroll_rect.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/layout_group.hpp"

namespace rr {
namespace {
// How far an over-stretched drag really moves: less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
  // A view without size would divide by zero below, so the stretch is passed through unchanged.
  if (viewSize <= 0) return overStretching;
  // The result nears viewSize but does not reach it, and keeps the sign of the stretch. With a
  // view of 100 and a stretch of 100 it is (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  // The cast gives null when this node's transform is no rect; bounds and onUiEvent test for that
  // before using it.
  return dynamic_cast<RectTransform*>(transform());
}

// Works in the viewport's space by projecting the content's four world corners into it and taking
// their box, so a turned or scaled content is still enclosed. False means the view or content is
// missing, or the view is seen edge-on.
bool ScrollRect::bounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  Rect vr = v->rect();
  view = {vr.min(), vr.max()};
  bool first = true;
  for (const Vector3& corner : c->worldCorners()) {
    Vector2 p;
    if (!v->screenPointToLocal({corner.x, corner.y}, p)) return false;
    cb.min = first ? p : glm::min(cb.min, p);
    cb.max = first ? p : glm::max(cb.max, p);
    first = false;
  }
  // Content smaller than the view is treated as view-sized, grown about its pivot.
  Vector2 size = cb.size(), centre = (cb.min + cb.max) * 0.5f, excess = view.size() - size;
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // Growth is split by the pivot so the pivot's side stays put. With a view 100 high, content
      // from -30 to 30 and pivot y 1, the excess is 40, the centre moves to -20 and the box
      // becomes -70 to 30: the top edge has not moved.
      centre[i] -= excess[i] * (c->pivot()[i] - 0.5f);
      size[i] = view.size()[i];
    }
  cb = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

// Answers how far content already moved by `delta` must still move to leave no gap at a view edge.
// Zero means it fits, is unrestricted, has no bounds, or the axis is switched off.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  Bounds view, cb;
  if (movementType == MovementType::Unrestricted || !bounds(view, cb)) return offset;
  Vector2 lo = cb.min + delta, hi = cb.max + delta;
  if (horizontal) {
    float minOffset = view.min.x - lo.x, maxOffset = view.max.x - hi.x;
    // A negative minOffset is a gap on the left, a positive maxOffset one on the right. For a view
    // of 0 to 100 and content of 10 to 310, minOffset is -10 and pulls the content back to the
    // left edge.
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = view.min.y - lo.y, maxOffset = view.max.y - hi.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  // A locked axis keeps its present coordinate whatever the drag or inertia worked out for it.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) {
    c->setAnchoredPosition(p);
    notify();
  }
}

void ScrollRect::notify() {
  Vector2 n = normalizedPosition();
  // Content can move without changing the normalised position, for example when it is no larger
  // than the view, and listeners are then not called.
  if (n == lastNotified_) return;
  lastNotified_ = n;
  onValueChanged.invoke(n);
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds view, cb;
  if (!bounds(view, cb)) return {0, 0};
  Vector2 out;
  for (int i = 0; i < 2; ++i) {
    // The length of content that does not fit in the view. For a view of 0 to 100 and content of
    // -50 to 250 it is 200, and the position is (0 + 50) / 200 = 0.25.
    float hidden = cb.size()[i] - view.size()[i];
    // With nothing hidden there is no fraction to divide out, so the answer is one of the two
    // ends.
    if (hidden <= 0)
      out[i] = view.min[i] > cb.min[i] ? 1.0f : 0.0f;
    else
      out[i] = (view.min[i] - cb.min[i]) / hidden;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
  setNormalized(p.x, 0);
  setNormalized(p.y, 1);
}

void ScrollRect::setNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  // Lists filled this frame must have their final size before they can be scrolled to an end.
  rebuildLayoutImmediate(*c);
  Bounds view, cb;
  if (!bounds(view, cb)) return;
  float hidden = cb.size()[axis] - view.size()[axis];
  // The reverse of normalizedPosition: with 200 hidden, a view minimum of 0 and a value of 0.25,
  // the content's low edge belongs at -50.
  float wantedMin = view.min[axis] - value * hidden;
  Vector2 p = c->anchoredPosition();
  float next = p[axis] + wantedMin - cb.min[axis];
  if (std::abs(next - p[axis]) > 0.01f) {
    p[axis] = next;
    // Writes the position directly instead of through setContentPosition, so code can scroll an
    // axis on which dragging is switched off.
    c->setAnchoredPosition(p);
    velocity_[axis] = 0;
    notify();
  }
}

bool ScrollRect::handles(UiEventType type) const {
  return type == UiEventType::InitializePotentialDrag || type == UiEventType::BeginDrag ||
         type == UiEventType::Drag || type == UiEventType::EndDrag;
}

void ScrollRect::onUiEvent(UiEventType type, PointerEventData& data) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (data.button != 0 || !v || !c) return;
  Vector2 local;
  switch (type) {
    case UiEventType::InitializePotentialDrag:
      // Pressing the view stops content that is still gliding, before any drag has begun.
      velocity_ = {0, 0};
      return;
    case UiEventType::BeginDrag:
      if (!v->screenPointToLocal(data.position, pointerStart_)) return;
      // Each Drag is worked out from these two start points rather than from the previous event,
      // so rounding does not add up over a long drag.
      contentStart_ = c->anchoredPosition();
      dragging_ = true;
      return;
    case UiEventType::Drag: {
      if (!dragging_ || !v->screenPointToLocal(data.position, local)) return;
      Vector2 position = contentStart_ + (local - pointerStart_);
      // calculateOffset measures from where the content is now, so it gets the step from there and
      // not the distance since the drag began.
      Vector2 offset = calculateOffset(position - c->anchoredPosition());
      // The position is first brought fully inside the bounds; Elastic then gives back a damped
      // part of the overshoot. A pull of 100 past the edge of a 100 wide view shows as about 35.5.
      position += offset;
      if (movementType == MovementType::Elastic) {
        Bounds view, cb;
        if (bounds(view, cb))
          for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] -= rubberDelta(offset[i], view.size()[i]);
      }
      setContentPosition(position);
      return;
    }
    case UiEventType::EndDrag:
      // The velocity is left alone so that lateUpdate can let the content glide on.
      dragging_ = false;
      return;
    default:
      return;
  }
}

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // dt is a divisor further down, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  Vector2 offset = calculateOffset({0, 0});
  if (!dragging_ && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
    Vector2 position = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
      // Per axis, the elastic return comes before inertia: content past an edge is pulled back
      // instead of gliding further out.
      if (movementType == MovementType::Elastic && offset[i] != 0) {
        float speed = velocity_[i];
        float smooth = elasticity;
        position[i] = math::smoothDamp(position[i], position[i] + offset[i], speed, smooth, 1e9f, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[i] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 leaves about
        // 0.37 of the speed after half a second, and the same again leaves 0.135 after a full one.
        velocity_[i] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
        position[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The glide of this frame may have crossed an edge, so the new position is checked again
      // before it is applied.
      Vector2 clamp = calculateOffset(position - c->anchoredPosition());
      position += clamp;
    }
    setContentPosition(position);
  }
  if (dragging_ && inertia) {
    Vector2 now = (c->anchoredPosition() - previousPosition_) / dt;
    // Blends the measured drag speed in over several frames, so one jerky frame does not decide
    // the glide. At a dt of 0.02 the weight of the new speed is 0.2.
    velocity_ = math::lerp(Vector2{velocity_}, now, dt * 10);
  }
  // Recorded in frames without a drag too, so the first dragged frame measures its speed from a
  // recent position.
  previousPosition_ = c->anchoredPosition();
}

void ScrollRect::onDisable() {
  // Without this reset a view disabled in mid-drag would come back still dragging or gliding.
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::describeFields(FieldList<ScrollRect>& f) {
  f.add("content", &ScrollRect::content)
      .add("viewport", &ScrollRect::viewport)
      .add("horizontal", &ScrollRect::horizontal)
      .add("vertical", &ScrollRect::vertical)
      .add("movementType", &ScrollRect::movementType)
      .add("elasticity", &ScrollRect::elasticity)
      .add("inertia", &ScrollRect::inertia)
      .add("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace rr
