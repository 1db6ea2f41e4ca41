// The level-failed screen "UI_GameLose": a rewarded video refills the reset balls and the level goes
// on, or the player returns to the menu and plays the same level again.
#pragma once
#include "engine/core/ref.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class Button;
}

class UI_GameLose_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::Button> Btn_VideoGet;
  rr::Ref<rr::Button> Btn_Close;

  static constexpr int kRevivedBalls = 5;

  void ResetText() override;
  void awake() override;
  void start() override;

  void On_Btn_VideoGet();
  void On_Btn_Close();
  // The video paid: fresh reset balls, and the level flow spends one to put the ball back.
  void revive();
};
