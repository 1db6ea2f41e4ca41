// The coin top-up "UI_AddCoin": every successful rewarded video pays 500 coins.
#pragma once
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
  // The coins arrived: pay them and save.
  void payCoins();

 private:
  // While the shop is open beneath, its coin label follows.
  void refreshOpenShop();
};
