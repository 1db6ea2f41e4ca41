// Input state: edges per frame, mouse axes, touches; and the read facade.
#include "engine/input/input.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"

namespace rr {

// Edges, axes and ended touches last until the next call here, while held_, keysHeld_ and
// mousePosition_ carry over. Call it before the frame's injections, or it wipes their edges before
// game code reads them.
void InputState::beginFrame() {
  down_ = {};
  up_ = {};
  axisX_ = axisY_ = 0;
  // Clearing a set wipes its buckets even when it holds nothing.
  if (!keysDown_.empty()) keysDown_.clear();
  if (!keysUp_.empty()) keysUp_.clear();
  // Ended touches leave; the others are stationary until moved again.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

// The injectors call this before their Nested raises depth_, so a call from outside is seen at
// depth 0 and whatever it injects in turn is not.
void InputState::note(const InputEvent& event) {
  if (journal_ && polling_ && depth_ == 0) journal_(event);
}

// Goes through the same public methods as live input, so edges and the mouse input derived from
// touches are worked out again from the current state.
void InputState::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      return injectMouseMove({e.x, e.y});
    case InputEvent::Kind::MouseButton:
      return injectMouseButton(e.code, e.down);
    case InputEvent::Kind::MouseAxes:
      return injectMouseAxes(e.x, e.y);
    case InputEvent::Kind::Key:
      return injectKey(e.key, e.down);
    case InputEvent::Kind::Touch:
      return injectTouch(e.code, e.phase, {e.x, e.y});
    case InputEvent::Kind::ScreenSize:
      return setScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
  }
}

void InputState::injectMouseMove(Vector2 position) {
  note({InputEvent::Kind::MouseMove, position.x, position.y});
  Nested nested(depth_);
  // The delta needs the old position, so it is taken before the overwrite. The axes sum all moves
  // of a frame: x from 100 to 130 adds 30 * 0.1 = 3.
  Vector2 delta = position - mousePosition_;
  mousePosition_ = position;
  axisX_ += delta.x * kMouseAxisPerPixel;
  axisY_ += delta.y * kMouseAxisPerPixel;
}

void InputState::injectMouseButton(int button, bool down) {
  note({InputEvent::Kind::MouseButton, 0, 0, button, down});
  Nested nested(depth_);
  if (button < 0 || button >= static_cast<int>(held_.size())) return;
  auto b = static_cast<std::size_t>(button);
  // An edge needs a change of state, so a repeated press sets nothing. A press and release within
  // one frame leave both down_ and up_ set, with held_ false.
  if (down && !held_[b]) down_[b] = true;
  if (!down && held_[b]) up_[b] = true;
  held_[b] = down;
}

void InputState::injectMouseAxes(float axisX, float axisY) {
  note({InputEvent::Kind::MouseAxes, axisX, axisY});
  Nested nested(depth_);
  axisX_ += axisX;
  axisY_ += axisY;
}

// A press of a key already held, or a release of one that is not, changes nothing. A tap within
// one frame shows in both keysDown_ and keysUp_.
void InputState::injectKey(std::string_view key, bool down) {
  note({InputEvent::Kind::Key, 0, 0, 0, down, TouchPhase::Began, std::string(key)});
  Nested nested(depth_);
  std::string k(key);
  bool held = keysHeld_.count(k) > 0;
  if (down && !held) {
    keysDown_.insert(k);
    keysHeld_.insert(k);
  } else if (!down && held) {
    keysUp_.insert(k);
    keysHeld_.erase(k);
  }
}

void InputState::injectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  note({InputEvent::Kind::Touch, position.x, position.y, fingerId, false, phase});
  Nested nested(depth_);
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  // Settled before the push below makes the list non-empty. First means the front of touches_, not
  // a fixed finger: once an ended front touch leaves in beginFrame, the next one moves the mouse,
  // without a new press.
  bool first = touches_.empty() || (it != touches_.end() && it == touches_.begin());
  if (it == touches_.end()) {
    if (phase != TouchPhase::Began) return;  // a touch we never saw begin
    touches_.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
    it = touches_.end() - 1;
  } else {
    // Several moves in one frame add up: x from 10 to 14 to 20 gives 4 + 6 = 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    // An edge seen this frame (began, ended) wins over a later move in the same frame.
    if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
  }
  // The first finger drives the mouse, as on a phone.
  if (first) {
    // The move comes before the button, so a press or release happens at the finger's place. Both
    // calls are nested and stay out of the journal; replaying the touch makes them again.
    injectMouseMove(position);
    if (phase == TouchPhase::Began) injectMouseButton(0, true);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) injectMouseButton(0, false);
  }
}

void InputState::setScreenSize(int width, int height) {
  note({InputEvent::Kind::ScreenSize, static_cast<float>(width), static_cast<float>(height)});
  // Zero and negative sizes become 1, so a caller can divide by either side.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

bool InputState::mouseButton(int button) const {
  return button >= 0 && button < 3 && held_[static_cast<std::size_t>(button)];
}
bool InputState::mouseButtonDown(int button) const {
  return button >= 0 && button < 3 && down_[static_cast<std::size_t>(button)];
}
bool InputState::mouseButtonUp(int button) const {
  return button >= 0 && button < 3 && up_[static_cast<std::size_t>(button)];
}

float InputState::axis(std::string_view name) const {
  if (name == "Mouse X") return axisX_;
  if (name == "Mouse Y") return axisY_;
  return 0;
}

int InputState::touchCount() const {
  int n = static_cast<int>(touches_.size());
  // Turning multi-touch off only hides the other fingers; they stay tracked in touches_.
  return multiTouch_ ? n : std::min(n, 1);
}

Touch InputState::touch(int index) const {
  // An index out of range gives a default Touch, whose finger 0 and phase Began look like a real
  // one, so check touchCount() first.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

bool InputState::key(std::string_view name) const { return keysHeld_.count(std::string(name)) > 0; }
bool InputState::keyDown(std::string_view name) const { return keysDown_.count(std::string(name)) > 0; }
bool InputState::keyUp(std::string_view name) const { return keysUp_.count(std::string(name)) > 0; }
bool InputState::anyKey() const { return !keysHeld_.empty() || held_[0] || held_[1] || held_[2]; }

namespace {
// Looked up on each call, so the facade follows whichever engine is current and keeps no state of
// its own.
InputState& in() { return Engine::current().input(); }
}  // namespace

bool Input::getMouseButton(int button) { return in().mouseButton(button); }
bool Input::getMouseButtonDown(int button) { return in().mouseButtonDown(button); }
bool Input::getMouseButtonUp(int button) { return in().mouseButtonUp(button); }
Vector2 Input::mousePosition() { return in().mousePosition(); }
float Input::getAxis(std::string_view name) { return in().axis(name); }
int Input::touchCount() { return in().touchCount(); }
Touch Input::getTouch(int index) { return in().touch(index); }
bool Input::getKey(std::string_view name) { return in().key(name); }
bool Input::getKeyDown(std::string_view name) { return in().keyDown(name); }
bool Input::getKeyUp(std::string_view name) { return in().keyUp(name); }
bool Input::anyKey() { return in().anyKey(); }
bool Input::anyKeyboardKey() { return in().anyKeyboardKey(); }
bool Input::multiTouchEnabled() { return in().multiTouchEnabled(); }
void Input::setMultiTouchEnabled(bool enabled) { in().setMultiTouchEnabled(enabled); }

int Screen::width() { return in().screenWidth(); }
int Screen::height() { return in().screenHeight(); }
InputState::Insets Screen::safeAreaInsets() { return in().safeAreaInsets(); }

}  // namespace rr
