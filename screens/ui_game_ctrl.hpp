// The in-game HUD "UI_Game": level number, progress bar, reset balls, pause button, the first level's
// hand hint, the level-start report and the in-game banner and template ads.
#pragma once
#include "engine/core/ref.hpp"
#include "screens/ball_icon.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
class UiImage;
}  // namespace rr

class UI_Game_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::Button> Btn_pause;
  rr::Ref<rr::UiImage> SliderBar;
  rr::Ref<rr::Text> Text_Level;
  rr::Ref<rr::GameObject> Root_Reset;
  BallRows ballConfig;
  MyTool::TweenList allTweens;
  rr::Ref<rr::GameObject> hand;
  bool canCheckHand = false;

  static constexpr float kHandY = 150;
  static constexpr float kHandSeconds = 1;
  // The hint ignores touches this long after it starts.
  static constexpr float kHandGuardSeconds = 0.2f;

  // Hides the template ads of the HUD in the scene, if there is one; the ball calls it on touching the
  // goal floor or the dead zone.
  static void HideAd();
  void HiAd();

  void ResetText() override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void showAD();
  void ShowHandAni();
  void updateResetBall(const std::string& name, const EventData& data);
  void updateProgress(const std::string& name, const EventData& data);
  void gameWin(const std::string& name, const EventData& data);
  void On_Btn_pause();
};
