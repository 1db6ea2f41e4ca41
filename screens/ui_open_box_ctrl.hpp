// The chest screen "UI_OpenBox", met instead of the win screen when a won level leaves three keys or
// more: nine closed chests under a running highlight, one key a chest, prizes hidden until their chest
// opens (coins, or the chest ball once while it is not owned), sets of three with the coins counted
// into the counter at the end of each, a video for three more keys and a second set, then the win screen.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
class UiImage;
}  // namespace rr

class UI_OpenBox_Ctrl : public UI_ctrl {
 public:
  static constexpr int kChests = 9;
  static constexpr int kSet = 3;        // chests a set
  static constexpr int kVisit = 6;      // chests a visit
  static constexpr int kNoBall = -999;  // `awardballIndex` when the chest ball is owned
  static constexpr const char* kBoxOpen = "UGUI/UI_Images/UI_OpenBox/BoxOpen";

  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::UiImage> iconBall;
  rr::Ref<rr::GameObject> Root_box;
  rr::Ref<rr::GameObject> Root_award;
  rr::Ref<rr::GameObject> Root_Key;
  rr::Ref<rr::Button> Btn_VideoGet;
  rr::Ref<rr::Button> Btn_close;
  std::array<bool, kChests> boxArr{};
  std::array<int, kChests> awardArr{};
  int awardballIndex = kNoBall;
  int configIndex = -1;
  int boxIndex = 0;
  rr::Ref<rr::GameObject> itemBox;
  rr::Vector3 minScale{1, 1, 1};
  rr::Vector3 maxScale{1.3f, 1.3f, 1};
  int openNum = 0;
  int outOpenNum = 0;
  int outCoin = 0;
  rr::Ref<rr::Text> Text_gaiLv;
  std::vector<std::shared_ptr<balls>> ballConfig;
  MyTool::TweenList allTweens;
  float timeNum = 0;

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDisable() override;

  void updateAward();
  void updateProperty();
  void SetText_gaiLv();
  void updateMultiple();
  void On_boxItem_Click(int i);
  void getArard();
  void updatePanel();
  void GoldTween();
  void On_Btn_VideoGet();
  void On_Btn_close();

  // The odds line's percentage with `closed` chests left: 1/closed rounded half away from zero to two
  // decimals, times 100 (11 for nine, 33 for three).
  static int OddsPercent(int closed);
  // "每个宝箱的中奖概率都是11%".
  static std::string OddsLine(int closed);
  // Coins a chest holds: 10 to 290 in steps of 10.
  static bool IsCoinPrize(int coins) { return coins >= 10 && coins <= 290 && coins % 10 == 0; }

 private:
  rr::Transform* chest(int i) const;
  rr::Transform* prize(int i) const;
  void setClosedChestsClickable(bool on);
  void revealed();
  // The count-up's end: the set's coins and spent keys reach storage in one write.
  void paySet();
  // Keys spent in this set, not yet in storage: they are stored with the set's coins.
  int unsavedKeys_ = 0;
  // Chests of this set whose prize is shown.
  int revealedInSet_ = 0;
};
