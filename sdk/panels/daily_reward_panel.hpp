// What the desktop and sidebar panels share: a full-screen "Mask" that hides the panel when released on,
// the dialog "Panel" scaled to the screen, and the choice between the claim button and the other one.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class Button;
class GameObject;
}  // namespace rr

namespace OrvoAdComponent {

class DailyRewardPanel : public rr::Component {
 public:
  rr::Ref<rr::GameObject> mask;   // "Mask", a full-screen catcher
  rr::Ref<rr::GameObject> panel;  // "Panel", the visible dialog
  rr::Ref<rr::Button> BtnReward;

  // Deactivates the panel's root; it stays, and shows itself anew when activated again.
  void hide();

 protected:
  // Finds "Panel" and "Mask" and hides "Panel" (at creation).
  void findFrame();
  // Scales "Panel" to the screen (80 % of the resolution rate in portrait, 75 % in landscape) and arms the
  // mask's pointer-up (when enabled).
  void openFrame();
  // Removes every pointer handler from the mask (when disabled).
  void closeFrame();
  // Shows exactly one of the claim button and `other`, or neither once today's reward was claimed.
  void showButtons(bool claimedToday, bool mayClaim, rr::Button* other);
  static void setShown(rr::Button* button, bool shown);
};

}  // namespace OrvoAdComponent
