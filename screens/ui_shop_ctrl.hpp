// The shop "UI_Shop", opened from the menu in its place: balls and skies tabs, browsing with the playing
// scene showing each item on the real ball or as the real sky, and owned, selected and locked items
// (bought with coins, unlocked by a rewarded video, or won on the wheel or in a chest).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class Button;
class Text;
class UiImage;
}  // namespace rr

class UI_Shop_Ctrl : public UI_ctrl {
 public:
  // The newest shop. A weak reference: it reads null once that shop is gone; use OpenShop().
  static inline rr::Ref<UI_Shop_Ctrl> Instance;
  // The shop on screen, or null when there is none or it is being destroyed.
  static UI_Shop_Ctrl* OpenShop();

  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::GameObject> Root_isGet;
  rr::Ref<rr::Button> Btn_addCoin;
  rr::Ref<rr::Button> Btn_return;
  rr::Ref<rr::Button> Btn_ball;
  rr::Ref<rr::Button> Btn_skyBox;
  rr::Ref<rr::Button> Btn_last;
  rr::Ref<rr::Button> Btn_next;
  rr::Ref<rr::Button> Btn_select;
  rr::Ref<rr::Button> Btn_coinGet;
  rr::Ref<rr::Button> Btn_videoGet;
  rr::Ref<rr::UiImage> Text_turntable;
  bool isBall = false;
  std::vector<std::shared_ptr<balls>> ballConfig;
  std::vector<std::shared_ptr<skys>> skyConfig;
  std::vector<bool> ballLockList;
  std::vector<bool> skyLockList;
  int ballIndex = 0;
  int skyBoxIndex = 0;

  static constexpr const char* kSelectOn = "UGUI/UI_Images/UI_Shop/SelectOn";
  static constexpr const char* kSelectOff = "UGUI/UI_Images/UI_Shop/SelectOff";

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // The coin label shows the saved coins.
  void updateProperty();
  void updateBanner(const std::string& name, const EventData& data);
  void initBallAndSkyBoxArr();
  void updateCurMessage(int index);
  void showAD();

  void On_Btn_addCoin();
  void On_Btn_return();
  void On_Btn_ball();
  void On_Btn_skyBox();
  void On_Btn_last();
  void On_Btn_next();
  void On_Btn_select();
  void On_Btn_coinGet();
  void On_Btn_videoGet();

 private:
  const UnlockableConfigRow& rowAt(int index) const;
  int rowCount() const;
  int& position() { return isBall ? ballIndex : skyBoxIndex; }
  std::vector<bool>& lockList() { return isBall ? ballLockList : skyLockList; }
  // The open tab's preview of row `index` on the playing scene.
  void preview(int index);
  void showTip(int kind);
};
