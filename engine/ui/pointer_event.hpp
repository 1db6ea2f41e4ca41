// Pointer event kinds, the data handed to handlers, and the interface of components that handle them.
#pragma once
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/ui_fields.hpp"

namespace rr {

enum class UiEventType {
  PointerEnter = 0,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  UpdateSelected,
  Select,
  Deselect,
  Move,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag,
  Submit,
  Cancel
};
const char* toString(UiEventType type);

// The pointer's state as the event system tracks it between press and release.
struct PointerEventData {
  int button = 0;          // 0 left mouse button or the first finger
  Vector2 position{0, 0};  // screen pixels, origin lower left
  Vector2 delta{0, 0};     // moved since the last frame
  Vector2 pressPosition{0, 0};
  Ref<GameObject> pointerCurrentRaycast;  // the raycast target under the pointer
  Ref<GameObject> pointerEnter;           // the object the pointer is over (hover)
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> rawPointerPress;        // the raycast target that was pressed
  Ref<GameObject> pointerDrag;            // the object that takes drag events
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;  // unscaled seconds of the last click
  bool used = false;

  void use() { used = true; }
};

// Implemented by components that take pointer events. Events bubble: each goes to the nearest object
// at or above the target that has an active, enabled handler for it, and to every such handler there.
class UiEventHandler {
 public:
  virtual ~UiEventHandler() = default;
  virtual bool handles(UiEventType type) const = 0;
  virtual void onUiEvent(UiEventType type, PointerEventData& data) = 0;
};

}  // namespace rr

RR_ENUM_FIELD(rr::UiEventType, "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick",
              "Drag", "Drop", "Scroll", "UpdateSelected", "Select", "Deselect", "Move",
              "InitializePotentialDrag", "BeginDrag", "EndDrag", "Submit", "Cancel");
