// Routes the pointer (mouse and first finger) to UI handlers, and keeps the selected object.
#pragma once
#include "engine/core/engine.hpp"
#include "engine/ui/pointer_event.hpp"

namespace rr {

// Each frame, before the components' start and update: hover enter and exit, press (pointer down,
// selection), release (pointer up, then click when pressed and released over the same handler),
// drag start, drag, drop and drag end. Targets come from the canvas system's raycast; events bubble
// to the nearest handler above the target.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  // The event system of the current engine (created on first use).
  static EventSystem& current();

  void onFrameBegin() override;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Sends Deselect to the old selection and Select to the new one.
  void setSelectedGameObject(GameObject* object, PointerEventData* data = nullptr);
  // Whether the pointer is over a raycast target of some canvas.
  bool isPointerOverGameObject() const { return pointer_.pointerEnter.get() != nullptr; }
  const PointerEventData& pointer() const { return pointer_; }

  // What the pointer delivered so far: running counts of presses and clicks, and the instance id of
  // the object that took the latest of each (0 when a press found no handler). Ids outlive the
  // objects, so a press that closes its own screen can still be told apart.
  struct Delivered {
    int presses = 0, pressedId = 0;
    int clicks = 0, clickedId = 0;
  };
  const Delivered& delivered() const { return delivered_; }

  // Pixels the pointer moves from the press before a drag starts.
  int pixelDragThreshold = 10;

  // The nearest object at or above `start` with an active, enabled handler for `type`.
  static GameObject* findHandler(GameObject* start, UiEventType type);
  // Sends the event to every handler for it on `target`; false when there is none. A handler that
  // throws is logged with its object and the event, and the others still run.
  static bool execute(GameObject* target, UiEventType type, PointerEventData& data);
  // Sends the event to findHandler(start, type) and returns that object.
  static GameObject* executeHierarchy(GameObject* start, UiEventType type, PointerEventData& data);

 private:
  void press(GameObject* hit);
  void release(GameObject* hit);
  void hover(GameObject* target);
  void drag();

  Engine& engine_;
  PointerEventData pointer_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastPress_;
  Delivered delivered_;
  bool touchMode_ = false;  // the press came from a finger: no hover once it lifts
  bool sawPointer_ = false;
};

}  // namespace rr
