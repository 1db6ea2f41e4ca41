// Event system: pointer state machine over the canvas system's raycasts.
#include "engine/ui/event_system.hpp"

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"

namespace rr {
namespace {
constexpr float kDoubleClickSeconds = 0.3f;

GameObject* parentObject(GameObject* go) {
  Transform* p = go->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

bool isAncestorOrSelf(GameObject* ancestor, GameObject* go) {
  // A null go skips the loop, so nothing counts as an ancestor of null; hover() relies on this
  // when the pointer leaves everything.
  for (; go; go = parentObject(go))
    if (go == ancestor) return true;
  return false;
}
}  // namespace

const char* toString(UiEventType type) {
  // The enumerator's value is the index, so this list must keep the order of UiEventType.
  static const char* const names[] = {"PointerEnter",
                                      "PointerExit",
                                      "PointerDown",
                                      "PointerUp",
                                      "PointerClick",
                                      "Drag",
                                      "Drop",
                                      "Scroll",
                                      "UpdateSelected",
                                      "Select",
                                      "Deselect",
                                      "Move",
                                      "InitializePotentialDrag",
                                      "BeginDrag",
                                      "EndDrag",
                                      "Submit",
                                      "Cancel"};
  auto i = static_cast<std::size_t>(type);
  return i < std::size(names) ? names[i] : "?";
}

EventSystem& EventSystem::current() { return Engine::current().system<EventSystem>(); }

// Climbs from start towards the root and returns the nearest object with a live component that
// handles the type. This is how a press on a child graphic reaches the button around it. A null
// start gives null.
GameObject* EventSystem::findHandler(GameObject* start, UiEventType type) {
  for (GameObject* go = start; go; go = parentObject(go)) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      auto* h = dynamic_cast<UiEventHandler*>(c.get());
      if (h && c->isActiveAndEnabled() && !c->destroyRequested() && h->handles(type)) return go;
    }
  }
  return nullptr;
}

bool EventSystem::execute(GameObject* target, UiEventType type, PointerEventData& data) {
  if (!target || !target->activeInHierarchy()) return false;
  // Handlers are collected as Refs first, because one of them may add, remove or destroy
  // components of the target. Each is looked up and checked again just before its call.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<UiEventHandler*>(c.get()); h && h->handles(type))
      handlers.emplace_back(c.get());
  bool any = false;
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
    // Set before the call, so a handler that throws still counts as having received the event.
    any = true;
    // Exceptions are caught for each handler, so the remaining ones still run and the caller can
    // finish its pointer bookkeeping.
    try {
      dynamic_cast<UiEventHandler*>(c)->onUiEvent(type, data);
    } catch (const std::exception& e) {
      log::error(format("{} on '{}' failed in {}: {}", c->typeName(), c->gameObject()->path(), toString(type),
                        e.what()));
    } catch (...) {
      log::error(format("{} on '{}' failed in {}: unknown exception", c->typeName(), c->gameObject()->path(),
                        toString(type)));
    }
  }
  return any;
}

GameObject* EventSystem::executeHierarchy(GameObject* start, UiEventType type, PointerEventData& data) {
  GameObject* handler = findHandler(start, type);
  if (handler) execute(handler, type, data);
  return handler;
}

void EventSystem::setSelectedGameObject(GameObject* object, PointerEventData* data) {
  if (object == selected_.get()) return;
  PointerEventData local;
  PointerEventData& d = data ? *data : local;
  GameObject* old = selected_.get();
  // Changed before Deselect is sent, so that handler already sees the new selection. If it selects
  // something else itself, the check below leaves out the outdated Select.
  selected_ = object;
  if (old) execute(old, UiEventType::Deselect, d);
  if (object && selected_.get() == object) execute(object, UiEventType::Select, d);
}

// Moving between two siblings exits one and enters the other, while their parent gets neither
// event. With a null target no common ancestor is found, so the whole old chain is exited.
void EventSystem::hover(GameObject* target) {
  GameObject* old = pointer_.pointerEnter.get();
  if (old == target) return;
  // Exit and enter every object between the old and new target and their common ancestor.
  GameObject* common = old;
  while (common && !isAncestorOrSelf(common, target)) common = parentObject(common);
  for (GameObject* go = old; go && go != common; go = parentObject(go))
    execute(go, UiEventType::PointerExit, pointer_);
  // Set between the two passes: exit handlers still see the old object, enter handlers the new
  // one.
  pointer_.pointerEnter = target;
  for (GameObject* go = target; go && go != common; go = parentObject(go))
    execute(go, UiEventType::PointerEnter, pointer_);
}

void EventSystem::press(GameObject* hit) {
  PointerEventData& d = pointer_;
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  d.useDragThreshold = true;
  d.used = false;
  d.pressPosition = d.position;
  // Hovering comes first so that the target gets PointerEnter before PointerDown, also for a
  // touch, which may arrive with no hover before it.
  hover(hit);
  // Pressing anything that would not take the selection clears it.
  if (findHandler(hit, UiEventType::Select) != selected_.get()) setSelectedGameObject(nullptr, &d);
  GameObject* pressed = executeHierarchy(hit, UiEventType::PointerDown, d);
  // An object that handles clicks but not PointerDown must still be recorded as pressed, or
  // release() could not match it.
  if (!pressed) pressed = findHandler(hit, UiEventType::PointerClick);
  float now = static_cast<float>(engine_.time().unscaledTime);
  // The gap is measured from the previous press, not the first: presses on one object at 1.0, 1.2
  // and 1.4 s count 1, 2, 3, and another at 1.8 s starts again at 1.
  if (pressed && pressed == lastPress_.get() && now - d.clickTime < kDoubleClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  // Kept apart from pointerPress, which release() clears, so the next press can still be compared
  // with this one.
  lastPress_ = pressed;
  ++delivered_.presses;
  delivered_.pressedId = pressed ? pressed->instanceId() : 0;
  // Looked up separately, since the drag may belong to an ancestor of the pressed object.
  d.pointerDrag = findHandler(hit, UiEventType::Drag);
  if (GameObject* dragTarget = d.pointerDrag.get())
    execute(dragTarget, UiEventType::InitializePotentialDrag, d);
}

void EventSystem::release(GameObject* hit) {
  PointerEventData& d = pointer_;
  // PointerUp goes to the object that was pressed, wherever the pointer is now.
  if (GameObject* pressed = d.pointerPress.get()) execute(pressed, UiEventType::PointerUp, d);
  GameObject* clickHandler = findHandler(hit, UiEventType::PointerClick);
  // Read again because the PointerUp handler may have destroyed the object. A click needs the
  // release to lead to the same handler as the press; otherwise a running drag ends in a Drop.
  GameObject* pressed = d.pointerPress.get();
  GameObject* dragged = d.pointerDrag.get();
  if (pressed && pressed == clickHandler && d.eligibleForClick) {
    ++delivered_.clicks;
    delivered_.clickedId = pressed->instanceId();
    execute(pressed, UiEventType::PointerClick, d);
  } else if (dragged && d.dragging)
    executeHierarchy(hit, UiEventType::Drop, d);
  // Sent after the Drop, and also when the release counted as a click.
  if (dragged && d.dragging) execute(dragged, UiEventType::EndDrag, d);
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  d.dragging = false;
  // A lifted finger no longer points at anything, so the hovered chain is exited.
  if (touchMode_) hover(nullptr);
}

void EventSystem::drag() {
  PointerEventData& d = pointer_;
  GameObject* dragged = d.pointerDrag.get();
  bool moving = d.delta.x != 0 || d.delta.y != 0;
  if (!dragged || !moving) return;
  if (!d.dragging) {
    Vector2 travel = d.position - d.pressPosition;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths: with a threshold of 10, a travel of (6, 8) gives 100 < 100, which
    // is false, so the drag begins. An InitializePotentialDrag handler can clear useDragThreshold
    // to start at the first movement.
    if (d.useDragThreshold && glm::dot(travel, travel) < threshold * threshold) return;
    execute(dragged, UiEventType::BeginDrag, d);
    d.dragging = true;
  }
  // Once a drag starts on another object than the pressed one, the press is over: no click.
  if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != d.pointerDrag.get()) {
    execute(pressed, UiEventType::PointerUp, d);
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  // Read again, as the handlers run above may have destroyed the dragged object.
  if (GameObject* target = d.pointerDrag.get()) execute(target, UiEventType::Drag, d);
}

void EventSystem::onFrameBegin() {
  InputState& in = engine_.input();
  PointerEventData& d = pointer_;
  Vector2 pos = in.mousePosition();
  // The first frame has no earlier position to compare with, so it reports no movement.
  d.delta = sawPointer_ ? pos - d.position : Vector2{0, 0};
  d.position = pos;
  sawPointer_ = true;
  bool down = in.mouseButtonDown(0), up = in.mouseButtonUp(0), held = in.mouseButton(0);
  // The mode is chosen at the press and lasts until the pointer moves with no button held and no
  // touch, so the spot of the last touch does not stay hovered.
  if (down)
    touchMode_ = in.touchCount() > 0;
  else if (!held && in.touchCount() == 0 && (d.delta.x != 0 || d.delta.y != 0))
    touchMode_ = false;

  Graphic* top = engine_.system<CanvasSystem>().raycast(pos);
  GameObject* hit = top ? top->gameObject() : nullptr;
  d.pointerCurrentRaycast = hit;
  // Press is handled before release, so a tap that starts and ends within one frame still gives
  // down, up and click.
  if (down) press(hit);
  if (up) release(hit);
  if (!touchMode_ || held) hover(hit);
  // Skipped in the frame of the release, where release() has already ended the drag.
  if (held && !up) drag();
}

}  // namespace rr
