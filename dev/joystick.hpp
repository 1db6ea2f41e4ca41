// An on-screen stick: dragging on its area moves the knob (at most max_R from the centre) and sets the
// direction, which goes out on the event bus as "JoyStick" every frame.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/pointer_event.hpp"

namespace rr {
class Canvas;
class RectTransform;
}  // namespace rr

class joystick : public rr::Component, public rr::UiEventHandler {
 public:
  rr::Ref<rr::Canvas> cs;
  rr::Ref<rr::RectTransform> stick;  // the knob
  float max_R = 100;
  rr::Vector2 touch_dir{0, 0};

  // Unit length while the stick is held off centre, zero otherwise.
  rr::Vector2 dir() const { return touch_dir; }

  void start() override;
  void update() override;
  void on_stick_drag(const rr::PointerEventData& data);
  void on_stick_end_drag(const rr::PointerEventData& data);

  bool handles(rr::UiEventType type) const override;
  void onUiEvent(rr::UiEventType type, rr::PointerEventData& data) override;
};
