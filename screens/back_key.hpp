// Escape as Android's back button: an SDK pop-up on top (an interstitial, a panel) takes it first and
// closes by its own close button, by its decline button where it has no close button (the consent
// panel's first and check pages), or by a tap beside it where that is how it closes; during play it
// pauses the level; elsewhere it presses the close (or continue) button of the screen on top. The menu
// and the loading screen keep it, and overlays that are not pop-ups (tips, flying coins, the SDK's
// banner and widgets) are looked through.
#pragma once

namespace rr {
class Button;
class GameObject;
}  // namespace rr

class BackKey {
 public:
  // The key's name as the input reports it.
  static constexpr const char* kKey = "escape";

  // What the key would press now on the game's screens, or null.
  static rr::Button* target();
  // The SDK view on top of the SDK's canvas that is a pop-up (it covers a fair part of the screen), or
  // null.
  static rr::GameObject* sdkPopUp();
  // Closes sdkPopUp() as a player would (or goes back by its decline button); false when there is none
  // (the key is then the game's).
  static bool closeSdkPopUp();
  // Each frame: presses the target when the key went down this frame.
  static void update();
};
