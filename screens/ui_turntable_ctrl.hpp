// The lucky wheel "UI_Turntable", over the menu: one sector per row of the Turntable table, one free
// spin a calendar day and a rewarded video for every further spin. The wheel ball and the wheel sky are
// won on fixed spins only; every other spin lands on a coin sector, whose coins are paid at once and fly
// to the counter.
#pragma once
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
}  // namespace rr

class UI_Turntable_Ctrl : public UI_ctrl {
 public:
  static constexpr int kPaid = -999;  // `rewardIndex` once the coins are paid
  static constexpr float kSpinSeconds = 5;
  static constexpr float kTurns = 3600;  // degrees of whole turns before the drawn sector

  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::Button> Btn_start;
  rr::Ref<rr::Button> Btn_close;
  rr::Ref<rr::GameObject> Root_Turntable;
  rr::Ref<rr::GameObject> icon;
  std::time_t today = 0;
  std::time_t signData = 0;
  bool isVideo = false;
  int _roulerreRewardCount = 0;
  int _rewardAngle = 0;
  std::vector<std::shared_ptr<Turntable>> awardConfig;
  std::vector<std::shared_ptr<balls>> ballConfig;
  std::vector<std::shared_ptr<skys>> skyConfig;
  int NoVideoNum = 0;
  int OutTurntableNum = 0;
  int _ballLocaIndex = -1;
  int _skyLocaIndex = -1;
  int _ballIndex = -1;
  int _skyIndex = -1;
  bool isGetBall = false;
  bool isGetSky = false;
  rr::Ref<rr::GameObject> Text_gaiLv;
  MyTool::TweenList allTweens;
  float timeNum = 0;
  int rewardIndex = kPaid;

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDisable() override;

  void updateAwardItem();
  void updateBtnShow();
  void updateIsGet();
  void On_Btn_start();
  void beginTurntable();
  void getReward(int i);
  void GoldTween();
  void On_Btn_close();

  enum class SpinRule { Ball, Sky, Other };
  // Which prize a spin may land on, from the counters after this spin's increments.
  static SpinRule RuleOf(int noVideoNum, int outTurntableNum, bool ballToWin, bool skyToWin);
  // The Z rotation the wheel ends at for sector `sector`: whole turns and the sector's angle, negative.
  static float EndAngle(int sector, int rewardAngle) {
    return -(static_cast<float>(sector * rewardAngle) + kTurns);
  }
  // The sector the spin lands on: drawn uniformly among those its rule allows.
  int drawSector() const;
  // True from the press to the end of the payment: the buttons are away and presses do nothing.
  bool busy() const { return busy_; }

 private:
  // The coins have landed (they were paid when the sector was drawn): the counter shows the balance.
  void coinsLanded();
  // The balance before the coins of the running count-up.
  std::optional<int> countFrom_;
  void setButtons(bool shown);
  bool busy_ = false;
};
