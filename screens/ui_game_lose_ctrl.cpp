// Lose screen: revive by rewarded video, or back to the menu.
#include "screens/ui_game_lose_ctrl.hpp"

#include "engine/ui/button.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

void UI_GameLose_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Root_Tips/Image", "GameLose/Root_Tips/Image");
  SetLocalizedImage(*this, "Image", "GameLose/Image");
  SetLocalizedImage(*this, "Btn_VideoGet/Image", "GameLose/Btn_VideoGet/Image");
  SetLocalizedImage(*this, "Btn_Close/Image", "GameLose/Btn_Close/Image");
}

void UI_GameLose_Ctrl::awake() {
  UI_ctrl::awake();
  Btn_VideoGet = viewObject("Btn_VideoGet")->getComponent<rr::Button>();
  Btn_Close = viewObject("Btn_Close")->getComponent<rr::Button>();
  add_button_listener("Btn_VideoGet", [this] { On_Btn_VideoGet(); });
  add_button_listener("Btn_Close", [this] { On_Btn_Close(); });
}

void UI_GameLose_Ctrl::start() { ScreensSdk::get().GameFail(GameLocalMgr::Instance().OutLevel(), true, ""); }

void UI_GameLose_Ctrl::On_Btn_VideoGet() {
  // A result that arrives after the player went back to the menu finds no screen and revives nothing.
  rr::Ref<UI_GameLose_Ctrl> self = this;
  ScreensSdk::get().showReardVideoAd(
      [self] {
        // A removed screen can still be reached through the Ref until it is really destroyed, so
        // one already marked for destruction counts as gone too.
        if (UI_GameLose_Ctrl* screen = self.get(); screen && !screen->gameObject()->destroyRequested())
          screen->revive();
      },
      [self](const std::string&) {
        // A failed video changes no saved value; the tip appears on this screen if it is still
        // there, and the player can choose again.
        if (UI_GameLose_Ctrl* screen = self.get())
          MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

void UI_GameLose_Ctrl::revive() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // Set, not added. It is stored before ballDie goes out because the level flow spends one of
  // these balls on that event, leaving 4 of the 5.
  GameLocalMgr::Instance().BallNum() = kRevivedBalls;
  GameLocalMgr::Instance().SaveToLocal();
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  EventMgr::Instance()->Emit(EventName::ballDie);
}

void UI_GameLose_Ctrl::On_Btn_Close() {
  // The win screen raises the same counter in PayCoins, so a level counts when it is lost for good
  // or won, but not when the player revives.
  Common::Instance().skinTrialNum += 1;
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // Clears the views first; after ShowUIView it would remove the menu too.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
  // Sent once the menu is up. The saved level number is not touched on this path.
  EventMgr::Instance()->Emit(EventName::gameRestarte);
}
