#include "gameplay/steer_devices.hpp"

#include "engine/input/input.hpp"

namespace {

using rr::Input;

float keyAxis(const char* minusA, const char* minusB, const char* plusA, const char* plusB) {
  float v = 0;
  if (Input::getKey(minusA) || Input::getKey(minusB)) v -= SteerDeviceReader::kKeyAxis;
  if (Input::getKey(plusA) || Input::getKey(plusB)) v += SteerDeviceReader::kKeyAxis;
  return v;
}

constexpr const char* kSteerKeys[] = {"left", "a", "right", "d", "down", "s", "up", "w"};

// The steering keys were all up last frame: like a mouse button that just went down, this frame's
// press pushes nothing yet.
bool keysFreshlyPressed() {
  for (const char* k : kSteerKeys)
    if (Input::getKey(k) && !Input::getKeyDown(k)) return false;
  return true;
}

}  // namespace

SteerDevices SteerDeviceReader::read(bool mouseRule, bool playing) {
  bool mouseHeld = Input::getMouseButton(0);
  bool fingerDown = Input::touchCount() > 0;
  if (!playing) {
    carried_ = mouseHeld || fingerDown;
    return {};
  }
  if (!mouseHeld && !fingerDown) carried_ = false;

  SteerDevices out;
  // The keys by name only while some key is held: eight lookups by name every frame otherwise.
  const bool keys = Input::anyKeyboardKey();
  float kx = keys ? keyAxis("left", "a", "right", "d") : 0, ky = keys ? keyAxis("down", "s", "up", "w") : 0;
  if (kx != 0 || ky != 0) {
    out.desktop = true;
    out.pressed = true;
    if (!keysFreshlyPressed()) {
      out.dx = kx;
      out.dy = ky;
    }
    return out;
  }
  out.desktop = mouseRule;
  if (carried_) return out;
  // A fresh press is never a swipe: the pointer's jump to where the finger lands (or to where the
  // mouse was when its button went down) is not movement of the swipe.
  bool fresh =
      Input::getMouseButtonDown(0) || (fingerDown && Input::getTouch(0).phase == rr::TouchPhase::Began);
  if (!fresh) {
    out.dx = Input::getAxis("Mouse X");
    out.dy = Input::getAxis("Mouse Y");
  }
  if (mouseRule) {
    out.pressed = mouseHeld;
  } else {
    bool fingerMoved = fingerDown && Input::getTouch(0).phase == rr::TouchPhase::Moved;
    bool mouseMoved = !fingerDown && mouseHeld && (out.dx != 0 || out.dy != 0);
    out.pressed = fingerMoved || mouseMoved;
  }
  return out;
}
