// The skin-trial offer "UI_SkinTrial", over the menu every few returns: one random coin-priced ball the
// player does not own, to buy, to try for one level after a rewarded video, or to bring closer with a
// video worth 1000 coins.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Slider;
class Text;
class UiImage;
}  // namespace rr

class UI_SkinTrial_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::GameObject> Light;
  rr::Ref<rr::UiImage> BallIcon;
  rr::Ref<rr::Slider> Slider_progress;
  rr::Ref<rr::Text> TextBar;
  rr::Ref<rr::GameObject> EndIcon;
  rr::Ref<rr::Button> Btn_close;
  rr::Ref<rr::Button> Btn_purchaseSkin;
  rr::Ref<rr::Button> Btn_skinTrial;
  rr::Ref<rr::Button> Btn_addCoin;
  std::vector<std::shared_ptr<balls>> ballConfig;
  std::vector<bool> ballLockList;
  int ballIndex = 0;
  MyTool::TweenList allTweens;
  float timeNum = 0;

  static constexpr int kVideoCoins = 1000;
  static constexpr float kBob = 30;          // units up and down
  static constexpr float kBobSeconds = 2;    // each way
  static constexpr float kTurnPerFrame = 1;  // degrees about Z
  static constexpr float kSliderSeconds = 0.5f;

  void ResetText() override;
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

  // Draws the offered ball; false (and logged) when every coin-priced ball is owned.
  bool updateBallMessage();
  void updateSlider();
  void runIcon();

  void On_Btn_close();
  void On_Btn_purchaseSkin();
  void On_Btn_skinTrial();
  void On_Btn_addCoin();
  void GoldTween();
  // The video's coins (stored when it granted them) have landed: the bar and the menu show them.
  void payCoins();

  // "{0}/{1}": the coins and the price.
  static std::string CoinsOfPrice(long long coins, int price);
  // Coins over the price, full at 1 and above (and for a free ball).
  static float SliderValue(int coins, int price);

 private:
  int price() const;
  void tweenSlider();
  // The balance before the video's coins, where the count-up starts; none when no flight runs.
  std::optional<int> countFrom_;
};
