// A scroll view: drags its content inside a viewport, with inertia, bounds and normalised positions.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_event.hpp"

namespace rr {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// The content is expected to be a child of the viewport (the usual scroll view build).
class ScrollRect : public Component, public UiEventHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this node's rect when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UiEvent<Vector2> onValueChanged;

  // 0 is the left or bottom end, 1 the right or top end.
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }
  // Shows the end of a vertical list (its newest line).
  void scrollToBottom() { setVerticalNormalizedPosition(0); }
  void scrollToTop() { setVerticalNormalizedPosition(1); }
  Vector2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {0, 0}; }

  bool handles(UiEventType type) const override;
  void onUiEvent(UiEventType type, PointerEventData& data) override;
  void lateUpdate() override;
  void onDisable() override;
  static void describeFields(FieldList<ScrollRect>& f);

 private:
  struct Bounds {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
  };
  RectTransform* viewRect() const;
  // Content and view bounds in the viewport's space; content smaller than the view counts as view-sized.
  bool bounds(Bounds& view, Bounds& contentBounds) const;
  Vector2 calculateOffset(Vector2 delta) const;
  void setContentPosition(Vector2 p);
  void setNormalized(float value, int axis);
  void notify();

  bool dragging_ = false;
  Vector2 pointerStart_{0, 0}, contentStart_{0, 0}, previousPosition_{0, 0}, velocity_{0, 0};
  Vector2 lastNotified_{-1, -1};
};

}  // namespace rr

RR_ENUM_FIELD(rr::MovementType, "Unrestricted", "Elastic", "Clamped");
