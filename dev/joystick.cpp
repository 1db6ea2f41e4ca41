// The stick's drag rule and its per-frame event.
#include "dev/joystick.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

// Turns drags on an area into a knob position and a direction. Pointer events only change
// touch_dir and the knob; update emits touch_dir each time it runs, zero included, so listeners
// see a release without a separate event. start centres the knob and clears the direction.
void joystick::start() {
  if (!cs.get())
    if (rr::GameObject* canvas = rr::GameObject::find("Canvas")) cs = canvas->getComponent<rr::Canvas>();
  if (rr::RectTransform* knob = stick.get()) knob->setAnchoredPosition({0, 0});
  touch_dir = {0, 0};
}

void joystick::update() { EventMgr::Instance()->Emit(EventName::JoyStick, touch_dir); }

void joystick::on_stick_drag(const rr::PointerEventData& data) {
  auto* area = dynamic_cast<rr::RectTransform*>(transform());
  rr::Vector2 offset{0, 0};
  // When the point can't be converted, the knob and the last direction stay as they were.
  if (!area || !area->screenPointToLocal(data.position, offset)) return;
  float length = glm::length(offset);
  // At the exact centre there is no direction, and dividing by the length would give NaN.
  if (length <= 0) {
    touch_dir = {0, 0};
    return;
  }
  // The direction has unit length however short the drag; only the knob shows the distance. An
  // offset of (120, 160) has length 200 and direction (0.6, 0.8), so with max_R 140 the knob stops
  // at (84, 112).
  touch_dir = offset / length;
  if (rr::RectTransform* knob = stick.get())
    knob->setAnchoredPosition(length > max_R ? touch_dir * max_R : offset);
}

void joystick::on_stick_end_drag(const rr::PointerEventData&) {
  if (rr::RectTransform* knob = stick.get()) knob->setAnchoredPosition({0, 0});
  touch_dir = {0, 0};
}

bool joystick::handles(rr::UiEventType type) const {
  return type == rr::UiEventType::Drag || type == rr::UiEventType::EndDrag;
}

void joystick::onUiEvent(rr::UiEventType type, rr::PointerEventData& data) {
  // The else branch can assume a drag because handles accepts only Drag and EndDrag.
  if (type == rr::UiEventType::EndDrag)
    on_stick_end_drag(data);
  else
    on_stick_drag(data);
}
