// The main menu "UI_Main": coins, keys, the level strip, the coin top-up, settings, wheel and shop
// buttons, the start area, the skin-trial offer, and the menu's banner and template ads.
#pragma once
#include <functional>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/tween/sequence.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Button;
class Text;
}  // namespace rr

class UI_Main_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::GameObject> Root_Key;
  rr::Ref<rr::GameObject> Root_LevelTips;
  rr::Ref<rr::Text> CoinNum;
  rr::Ref<rr::Text> Text_CurLevel;
  rr::Ref<rr::Button> Btn_addCoin;
  rr::Ref<rr::Button> Btn_Set;
  rr::Ref<rr::Button> Btn_lottery;
  rr::Ref<rr::GameObject> lottery_circle;
  rr::Ref<rr::Button> Btn_skin;
  rr::Sequence _sequence;
  MyTool::TweenList allTweens;
  // Set the first time the menu starts a level by itself (opened from a feed); lasts the whole run.
  static inline bool hasAutoEnteredFeedGameScene = false;

  // Changes the procedure machine to Procedure_MainGame. The boot sets it, since the procedures sit
  // above the screens.
  static inline std::function<void()> EnterMainGame;
  // The server's interval N of the recommend page ("interLevel_showRecomandAd"), kept by the boot; the
  // menu without it offers no recommend page.
  static inline std::function<int()> RecommendInterval;
  // Level L opens the recommend page when L is N or a larger multiple of N; N of 0 or below never does
  // (and is never divided by).
  static bool IsRecommendLevel(int level, int interval);

  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  void updateProperty(const std::string& name = {}, const EventData& data = {});
  void updateBanner(const std::string& name, const EventData& data);
  void OpenSkinTrial();
  void showAD();
  // The factor on the SDK widgets' margins and scales: their places are laid out for a screen 1920 units
  // high; a shorter one (a landscape window, 1080) shrinks the column of widgets along the left edge so
  // that it stays on the screen and above the bottom banner.
  float sdkWidgetFit() const;
  void StartGame();
  void HideAd();

  void On_Btn_addCoin();
  void On_Btn_Set();
  void On_Btn_lottery();
  void On_Btn_skin();

  // Whether the screen's template and controller are in this build (the shop, skin-trial, wheel and
  // settings screens arrive with their own work); logs when not.
  static bool IsShipped(const std::string& screen);

 private:
  void startAttentionLoop();
  // A text tip on the menu while progress cannot be saved (the store cannot be written).
  void ShowSaveWarningTip();
  static constexpr const char* kSaveWarningChinese = "进度暂时无法保存";
  static constexpr const char* kSaveWarningEnglish = "Progress cannot be saved now";
  void autoStartFromFeed();
  void setBadge(rr::Button* button, bool shown);
};
