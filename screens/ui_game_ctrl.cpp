// HUD: counters, progress, hand hint, pause.
#include "screens/ui_game_ctrl.hpp"

#include "screens/ui_tips_ctrl.hpp"

#include <string>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

// Runs the level's HUD from its first frame to its removal. awake() binds the widgets and
// subscribes to three events; start() sets the clock running, reports the level and shows the ads;
// update() waits for the touch that ends the hand hint. Winning and pausing both remove the view,
// and onDestroy() then undoes the subscriptions, ads and tweens. HideAd() lets code without a
// pointer to the HUD hide its template ads, and does nothing when no engine or HUD exists.
void UI_Game_Ctrl::HideAd() {
  if (!rr::Engine::exists()) return;
  UI_Game_Ctrl* hud = rr::Engine::current().scene().findObjectOfType<UI_Game_Ctrl>();
  if (!hud) return;
  hud->HiAd();
  Debugger::Log("GAME UI HIDE AD");
}

void UI_Game_Ctrl::HiAd() {
  ScreensSdk& sdk = ScreensSdk::get();
  // These locations must match the ones showAD() shows, or an ad would stay up after the HUD. It
  // may run twice for one HUD, through HideAd() and again in onDestroy().
  for (int location : {10, 11, 12}) sdk.hideCustomAd(location);
}

void UI_Game_Ctrl::ResetText() { SetLocalizedImage(*this, "Root_CurLevel", "Game/Root_CurLevel"); }

void UI_Game_Ctrl::awake() {
  UI_ctrl::awake();
  Btn_pause = viewObject("Btn_pause")->getComponent<rr::Button>();
  add_button_listener("Btn_pause", [this] { On_Btn_pause(); });
  SliderBar = viewObject("Slider_progress/SliderBar")->getComponent<rr::UiImage>();
  Text_Level = viewObject("Root_CurLevel/Text_Level")->getComponent<rr::Text>();
  Text_Level->setText(std::to_string(GameLocalMgr::Instance().OutLevel()));
  Root_Reset = viewObject("Root_Reset");
  hand = viewObject("hand");
  EventMgr& bus = *EventMgr::Instance();
  // Each handler added here needs its RemoveListener with the same object and method in
  // onDestroy(), or the bus would call into a destroyed HUD.
  bus.AddListener(EventName::updateGameProgress, event_handler(this, &UI_Game_Ctrl::updateProgress));
  bus.AddListener(EventName::gameWin, event_handler(this, &UI_Game_Ctrl::gameWin));
  bus.AddListener(EventName::updateResetBall, event_handler(this, &UI_Game_Ctrl::updateResetBall));
}

void UI_Game_Ctrl::start() {
  Common& common = Common::Instance();
  if (common.isSkinTrial) common.isSkinTrial = false;
  // Read before updateResetBall() below, which takes the ball's icon path from these rows.
  ballConfig = ReadBallConfig();
  // On_Btn_pause() leaves the time scale at 0, so a HUD opened after a pause has to set it running
  // again.
  rr::Time::setTimeScale(1);
  common.isGame = true;
  updateResetBall({}, {});
  showAD();
  ShowHandAni();
  UI_Tips_Ctrl::PreparePickUpPictures();
}

void UI_Game_Ctrl::showAD() {
  ScreensSdk& sdk = ScreensSdk::get();
  sdk.GameStart(GameLocalMgr::Instance().OutLevel(), "");
  // Whatever banner an earlier screen left is taken down before location 4 is asked for.
  sdk.hideBannerAd();
  sdk.showBannerAd(4);
  for (int location : {10, 11, 12}) sdk.showCustomAd(location);
  sdk.reportScene();
  sdk.reportRevisit(3, 60000);
}

void UI_Game_Ctrl::ShowHandAni() {
  if (GameLocalMgr::Instance().OutLevel() != 1) {
    hand->setActive(false);
    return;
  }
  hand->setActive(true);
  // The loop has no end of its own; it runs until update() sees a touch or onDestroy() clears the
  // list.
  allTweens.push_back(rr::tween::moveLocalY(hand->transform(), kHandY, kHandSeconds).setLoops(-1));
  // Until this delay has passed update() ignores touches, so a finger still down from the previous
  // screen does not dismiss the hint at once.
  MyTool::DelayToDo([this] { canCheckHand = true; }, kHandGuardSeconds, &allTweens);
}

void UI_Game_Ctrl::update() {
  // Only the hint's delay sets this flag, so on levels other than 1 update() stops here. It is
  // cleared with the hint, so later touches cost nothing.
  if (!canCheckHand) return;
  bool touching = rr::Input::getMouseButton(0) || rr::Input::touchCount() > 0;
  if (!touching) return;
  MyTool::ClearTweenList(&allTweens);
  hand->setActive(false);
  canCheckHand = false;
}

void UI_Game_Ctrl::updateResetBall(const std::string&, const EventData&) {
  // With 2 balls and 3 slots, slots 0 and 1 get the chosen ball's icon and slot 2 the empty one; a
  // count above the slots fills them all.
  int n = GameLocalMgr::Instance().BallNum();
  std::string own = BallIconPath(ballConfig, GameLocalMgr::Instance().ballIndex());
  rr::Transform* slots = Root_Reset->transform();
  for (int i = 0; i < slots->childCount(); ++i)
    if (auto* image = slots->child(i)->gameObject()->getComponent<rr::UiImage>())
      image->setSprite(updateSprite(i < n ? own : kNoResetIcon));
}

void UI_Game_Ctrl::updateProgress(const std::string&, const EventData& data) {
  // An event that carries no float is ignored, and so is one that comes when the bar is gone.
  if (const float* progress = std::get_if<float>(&data))
    if (rr::UiImage* bar = SliderBar.get()) bar->setFillAmount(*progress);
}

void UI_Game_Ctrl::gameWin(const std::string&, const EventData&) {
  SoundMgr::Instance()->play_sound(SoundName::gameWin, false);
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
}

void UI_Game_Ctrl::On_Btn_pause() {
  // Stopping comes before the click, which would otherwise be silenced too.
  SoundMgr::Instance()->stop_all_sounds();
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  Common::Instance().isGame = false;
  rr::Time::setTimeScale(0);
  UIMgr::Instance()->ShowUIView("UI_Pause");
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
}

void UI_Game_Ctrl::onDestroy() {
  // The bus may already be gone when the HUD is destroyed, for instance at shutdown. The ads and
  // tweens below do not depend on it and are cleared either way.
  if (EventMgr::HasInstance()) {
    EventMgr& bus = *EventMgr::Instance();
    bus.RemoveListener(EventName::updateGameProgress, event_handler(this, &UI_Game_Ctrl::updateProgress));
    bus.RemoveListener(EventName::gameWin, event_handler(this, &UI_Game_Ctrl::gameWin));
    bus.RemoveListener(EventName::updateResetBall, event_handler(this, &UI_Game_Ctrl::updateResetBall));
  }
  HiAd();
  MyTool::ClearTweenList(&allTweens);
}
