// Escape as Android's back button: during play it pauses the level; elsewhere it presses the close
// (or continue) button of the screen on top. The menu and the loading screen keep it, and overlays
// that are not pop-ups (tips, flying coins) are looked through.
#pragma once

namespace rr {
class Button;
}

class BackKey {
 public:
  // The key's name as the input reports it.
  static constexpr const char* kKey = "escape";

  // What the key would press now, or null.
  static rr::Button* target();
  // Each frame: presses the target when the key went down this frame.
  static void update();
};
