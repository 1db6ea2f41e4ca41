// What the player's devices ask of the ball's steering this frame. The mouse steers on every
// platform (on touch platforms a held, moving left button counts as a moving finger), and the arrow
// keys or A/D with W/S hold a steady drag through the same rule as a held mouse. A press that was
// already down when the run began (the tap that started the level) steers nothing until released,
// and the frame a press begins (button, finger or keys) pushes nothing: the pointer's jump to where
// it went down is not a swipe.
#pragma once

struct SteerDevices {
  bool desktop = true;  // the mouse rule, else the finger rule
  bool pressed = false;
  float dx = 0, dy = 0;
};

class SteerDeviceReader {
 public:
  // Mouse axes a held key gives per frame (a steady, moderate drag).
  static constexpr float kKeyAxis = 6;

  // `mouseRule`: the platform steers by the mouse rule (the desktop editor); `playing`: a run is on.
  SteerDevices read(bool mouseRule, bool playing);

 private:
  bool carried_ = false;  // the pointer has been held since before the run
};
