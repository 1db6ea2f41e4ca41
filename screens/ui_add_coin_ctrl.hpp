// The coin top-up "UI_AddCoin": every successful rewarded video pays 500 coins.
#pragma once
#include <optional>

#include "engine/core/ref.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
}  // namespace rr

class UI_AddCoin_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::Text> getNum;
  rr::Ref<rr::GameObject> icon;
  rr::Ref<rr::Button> Btn_videoGet;
  rr::Ref<rr::Button> Btn_close;
  int addCoinNum = 500;
  MyTool::TweenList allTweens;
  float timeNum = 0;

  static constexpr int kVideoCoins = 500;

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  void updateProperty();
  void showAD();
  void On_Btn_videoGet();
  void On_Btn_close();
  void GoldTween();
  // The coins arrived: the flight's tweens stop and the labels show the balance.
  void payCoins();

  // A watched video's coins are owed from the moment its reward is granted: they are added and saved
  // there, at once and once, whatever becomes of the screen or of a flight still under way. Returns
  // the balance before the payment.
  static int PayVideoReward(int coins);

 private:
  // The balance the running count-up starts from (the one before the payment it shows); none: the
  // saved coins.
  std::optional<int> countFrom_;
  // While the shop is open beneath, its coin label follows.
  void refreshOpenShop();
};
