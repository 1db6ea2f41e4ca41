// The level-complete screen "UI_GameWin": 50 coins, or a rewarded video for 50 times the multiplier
// under the sweeping arrow; then the level goes up, the coins fly to the counter and the menu returns.
#pragma once
#include <array>

#include "engine/core/ref.hpp"
#include "screens/ball_icon.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
class UiImage;
}  // namespace rr

class UI_GameWin_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::GameObject> Root_LevelTips;
  rr::Ref<rr::Text> Text_getCoin;
  rr::Ref<rr::GameObject> Root_CoinMultiple;
  rr::Ref<rr::Button> Btn_VideoGet;
  rr::Ref<rr::Button> Btn_Close;
  rr::Ref<rr::GameObject> arrows;
  rr::Ref<rr::GameObject> CoinIcon;
  rr::Ref<rr::GameObject> icon;
  BallRows ballConfig;
  rr::Ref<rr::UiImage> curballIcon;
  int getCoinNum = 50;
  int arrowsIndex = 2;
  int arrowsMultiple = 0;
  bool isRight = true;
  MyTool::TweenList allTweens;
  float timeNum = 0;

  static constexpr int kBaseCoins = 50;
  static constexpr std::array<int, 5> kMultiples{2, 3, 5, 3, 2};
  static constexpr float kSweepSeconds = 0.5f;
  // What a win pays, in the two steps the screen takes: the next level when the reward is taken, then
  // the coins (and a level towards the skin trial offer) when they have flown in. Each saves.
  static void PayNextLevel();
  static void PayCoins(int coins);

  // Local X of the arrow over slot i.
  static float ArrowX(int index) { return static_cast<float>(index) * 130 - 260; }

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDisable() override;

  void updateCoin();
  void updateMultiple();
  void updateProperty();
  void showAD();
  void On_Btn_VideoGet();
  void On_Btn_Close();
  void GoldTween();
  // The coins arrived: pay, save, back to the menu.
  void finishPayment();

  // Past the offer: the reward is being paid (a late video success then changes nothing).
  bool isPaying() const { return paying_; }

 private:
  bool paying_ = false;
};
