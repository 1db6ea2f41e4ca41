// The pause screen "UI_Pause": the game stands still until the player continues or goes to the menu.
#pragma once
#include "engine/core/ref.hpp"
#include "screens/ball_icon.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class Button;
class UiImage;
}  // namespace rr

class UI_Pause_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::UiImage> Icon;
  BallRows ballConfig;
  rr::Ref<rr::Button> Btn_returnMain;
  rr::Ref<rr::Button> Btn_continueGame;

  void ResetText() override;
  void awake() override;
  void start() override;

  void showAD();
  void On_Btn_returnMain();
  void On_Btn_continueGame();
};
