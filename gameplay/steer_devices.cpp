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
  float kx = keyAxis("left", "a", "right", "d"), ky = keyAxis("down", "s", "up", "w");
  if (kx != 0 || ky != 0) {
    out.desktop = true;
    out.pressed = true;
    out.dx = kx;
    out.dy = ky;
    return out;
  }
  out.desktop = mouseRule;
  if (carried_) return out;
  out.dx = Input::getAxis("Mouse X");
  out.dy = Input::getAxis("Mouse Y");
  if (mouseRule) {
    out.pressed = mouseHeld;
  } else {
    bool fingerMoved = fingerDown && Input::getTouch(0).phase == rr::TouchPhase::Moved;
    bool mouseMoved = !fingerDown && mouseHeld && (out.dx != 0 || out.dy != 0);
    out.pressed = fingerMoved || mouseMoved;
  }
  return out;
}
