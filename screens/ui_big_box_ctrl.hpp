// The big chest screen "UI_BigBox": a fill meter that a button raises by 50 points (no video is asked
// for) and that opens the chest at 100, with a coin flight that pays nothing. No flow of the game
// opens it; it is reached from tests and QA scripts.
#pragma once
#include "engine/core/ref.hpp"
#include "engine/tween/sequence.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
class UiImage;
}  // namespace rr

class UI_BigBox_Ctrl : public UI_ctrl {
 public:
  static constexpr float kLightDegreesPerSecond = 30;

  rr::Ref<rr::GameObject> Root_Key;
  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::GameObject> Light;
  rr::Ref<rr::GameObject> BoxRoot;
  rr::Ref<rr::UiImage> MaskRoot;
  rr::Ref<rr::Text> Text_Value;
  rr::Ref<rr::GameObject> Root_GetAward;
  rr::Ref<rr::GameObject> icon;
  rr::Ref<rr::Button> Btn_VideoGet;
  rr::Ref<rr::Button> Btn_Close;
  rr::Sequence mScoreSequence;
  int OldValue = 0;
  int newValue = 0;
  MyTool::TweenList allTweens;

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

  void DigitalAnimation(int add);
  void openBox();
  void On_Btn_VideoGet();
  void On_Btn_Close();

  // True once the meter reached 100 and the chest opens (it opens once).
  bool opened() const { return opened_; }

 private:
  void showValue(float value);
  bool opened_ = false;
};
