// What the desktop and sidebar panels share: a full-screen "Mask" that hides the panel when released on,
// the dialog "Panel" scaled to the screen, and the choice between the claim button and the other one.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"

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
  // Keeps the dialog clear of a bottom banner that shows or comes back while the panel is open.
  void lateUpdate() override;

  // Pixels kept free between the banner and the dialog, and between the dialog and the top inset.
  static constexpr float kBannerMargin = 12;
  // The vertical move (pixels) and the scale factor that put a dialog spanning `bottom`..`top` pixels on
  // a screen `height` pixels high clear of a band of `band` pixels along the bottom and of `topInset` at
  // the top: lifted as little as needed, and shrunk about its centre only when the space is lower than it.
  struct Fit {
    float shift = 0;
    float scale = 1;
  };
  static Fit fitAboveBanner(float bottom, float top, float height, float band, float topInset);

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

 private:
  void keepClearOfBanner();
  // The dialog's place as the template and the screen's scale give it, before any move for a banner.
  rr::Vector2 basePosition_{0, 0};
  rr::Vector3 baseScale_{1, 1, 1};
  bool placed_ = false;
  float placedBand_ = -1;  // the band the dialog was last placed for; below 0 to place it anew
  int placedHeight_ = 0;
};

}  // namespace OrvoAdComponent
