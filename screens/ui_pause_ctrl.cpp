// Pause: continue or back to the menu.
#include "screens/ui_pause_ctrl.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

// Shows the pause screen with the ball in use and its ads, and leads back to the level or to the
// menu. awake reads the ball table and finds the icon that start then fills. Returning to the menu
// also resets the game state shared through Common and the time scale, while continuing only swaps
// the views.
void UI_Pause_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Bg/Image", "Pause/Bg/Image");
  SetLocalizedImage(*this, "Bg/Btn_returnMain/Tips", "Pause/Btn_returnMain/Tips");
  SetLocalizedImage(*this, "Bg/Btn_continueGame/Tips", "Pause/Btn_continueGame/Tips");
}

void UI_Pause_Ctrl::awake() {
  UI_ctrl::awake();
  Icon = viewObject("Bg/Icon")->getComponent<rr::UiImage>();
  ballConfig = ReadBallConfig();
  Btn_returnMain = viewObject("Bg/Btn_returnMain")->getComponent<rr::Button>();
  Btn_continueGame = viewObject("Bg/Btn_continueGame")->getComponent<rr::Button>();
  add_button_listener("Bg/Btn_returnMain", [this] { On_Btn_returnMain(); });
  add_button_listener("Bg/Btn_continueGame", [this] { On_Btn_continueGame(); });
}

void UI_Pause_Ctrl::start() {
  Icon->setSprite(updateSprite(BallIconPath(ballConfig, GameLocalMgr::Instance().ballIndex())));
  showAD();
}

void UI_Pause_Ctrl::showAD() {
  ScreensSdk& sdk = ScreensSdk::get();
  // The full-screen ad depends on a config flag that counts as off when it has no value.
  if (sdk.getConfigBooleanValue("isInterstitial_Pause", false)) sdk.showIntersititialAd(5);
  sdk.hideBannerAd();
  sdk.showBannerAd(5);
  if (sdk.native_channel() == "oppo")
    if (auto* bg = dynamic_cast<rr::RectTransform*>(viewObject("Bg")->transform()))
      bg->setAnchoredPosition({0, 250});
}

void UI_Pause_Ctrl::On_Btn_continueGame() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->ShowUIView("UI_Game");
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
}

void UI_Pause_Ctrl::On_Btn_returnMain() {
  Common& common = Common::Instance();
  // Counted before the menu opens, since its start compares this number with the skin trial
  // threshold.
  common.skinTrialNum += 1;
  // The time scale is global, so a slowed or stopped value would otherwise carry over into the
  // menu.
  rr::Time::setTimeScale(1);
  common.isGame = false;
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
  EventMgr::Instance()->Emit(EventName::gameRestarte);
}
