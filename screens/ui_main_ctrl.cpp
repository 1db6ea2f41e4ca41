// Main menu.
#include "screens/ui_main_ctrl.hpp"

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/assets/template.hpp"
#include "engine/time/wall_clock.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/key_icons.hpp"
#include "screens/level_strip.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/save/lock_list.hpp"
#include "shell/save/turntable_day.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

// Runs the main menu from binding its nodes to handing over to the level. awake finds the nodes
// and registers buttons and event listeners; start then draws the saved values, may open a skin
// trial and requests the ads. Property events lead back into updateProperty, which redraws from
// the save. The looping animation and the delayed calls share allTweens, which onDisable clears,
// while onDestroy takes the listeners off the bus. A press on the start area and an entry from a
// feed both end in StartGame.
void UI_Main_Ctrl::awake() {
  UI_ctrl::awake();
  Root_Key = viewObject("Root_Key");
  Root_LevelTips = viewObject("Root_LevelTips");
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  Text_CurLevel = viewObject("Root_CurLevel/Text_Level")->getComponent<rr::Text>();
  Btn_addCoin = viewObject("Btn_addCoin")->getComponent<rr::Button>();
  Btn_Set = viewObject("Btn_Set")->getComponent<rr::Button>();
  Btn_lottery = viewObject("Btn_lottery")->getComponent<rr::Button>();
  lottery_circle = viewObject("Btn_lottery/circle");
  Btn_skin = viewObject("Btn_skin")->getComponent<rr::Button>();
  add_button_listener("Btn_addCoin", [this] { On_Btn_addCoin(); });
  add_button_listener("Btn_Set", [this] { On_Btn_Set(); });
  add_button_listener("Btn_lottery", [this] { On_Btn_lottery(); });
  add_button_listener("Btn_skin", [this] { On_Btn_skin(); });
  EventMgr& bus = *EventMgr::Instance();
  bus.AddListener(EventName::updateProperty, event_handler(this, &UI_Main_Ctrl::updateProperty));
  bus.AddListener(EventName::updateBanner, event_handler(this, &UI_Main_Ctrl::updateBanner));
  rr::Transform* start = transform()->find("btn_startGame");
  if (!start) throw std::out_of_range("screen 'UI_Main' has no start area 'btn_startGame'");
  // The level starts on pointer down, not on a completed click.
  MyTool::EventTrigger_AddEvent_PointDown(start->gameObject()->getComponent<rr::EventTrigger>(),
                                          [this](rr::PointerEventData&) { StartGame(); });
}

void UI_Main_Ctrl::start() {
  startAttentionLoop();
  updateProperty();
  if (!GameLocalMgr::CanSave()) ShowSaveWarningTip();
  OpenSkinTrial();
  Common::Instance().isIdle = true;
  showAD();
  // The server's answer can arrive after the menu has gone, so the callback holds a Ref and tests
  // it instead of using a bare this.
  rr::Ref<UI_Main_Ctrl> self = this;
  ScreensSdk::get().registerServerInitEvent([self] {
    if (UI_Main_Ctrl* menu = self.get()) menu->autoStartFromFeed();
  });
}

// The player keeps playing from what was read, and must know that nothing new is kept yet.
void UI_Main_Ctrl::ShowSaveWarningTip() {
  // The cast gives null both for a missing view and for a controller of another type; the menu
  // then carries on without the tip.
  auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", gameObject()));
  if (!tip) return;
  tip->curType = UI_Tips_Ctrl::TipsEnum::textTips;
  if (rr::Text* text = tip->TipsText.get())
    text->setText(MyGamemanager::language == Language::Chinese ? kSaveWarningChinese : kSaveWarningEnglish);
}

// One cycle lasts 2.3 seconds: the wheel spins for 1, then the skin button grows for 0.5 and
// shrinks back for 0.8.
void UI_Main_Ctrl::startAttentionLoop() {
  rr::Transform* circle = lottery_circle->transform();
  rr::Transform* skin = Btn_skin->transform();
  rr::Tween spin = rr::tween::rotateLocal(circle, {0, 0, 3600}, 1, rr::RotateMode::FastBeyond360);
  // 3600 degrees is ten full turns, so setting the angle back to zero causes no visible jump
  // before the next cycle.
  spin.setEase(rr::Ease::InOutCirc).onComplete([circle] { circle->setLocalEulerAngles({0, 0, 0}); });
  rr::Tween grow = rr::tween::scaleLocal(skin, 1.2f, 0.5f);
  rr::Tween shrink = rr::tween::scaleLocal(skin, 1.0f, 0.8f);
  _sequence = rr::tween::sequence();
  _sequence.append(spin).append(grow).append(shrink).setLoops(-1, rr::LoopType::Restart);
  // The sequence loops without end, so it has to be in the list for onDisable to stop it.
  allTweens.insert(allTweens.end(), {spin, grow, shrink, _sequence});
}

void UI_Main_Ctrl::onDisable() {
  MyTool::ClearTweenList(&allTweens);
  HideAd();
}

void UI_Main_Ctrl::onDestroy() {
  if (!EventMgr::HasInstance()) return;
  EventMgr& bus = *EventMgr::Instance();
  // These pairs mirror the ones added in awake. A listener added there needs its removal here,
  // because the handlers point at this object.
  bus.RemoveListener(EventName::updateProperty, event_handler(this, &UI_Main_Ctrl::updateProperty));
  bus.RemoveListener(EventName::updateBanner, event_handler(this, &UI_Main_Ctrl::updateBanner));
}

// Serves both as the event handler and as a direct call from start; the arguments are ignored and
// the values are read from the save.
void UI_Main_Ctrl::updateProperty(const std::string&, const EventData&) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (save.Key() > 0) ShowKeyIcons(*this, Root_Key.get(), save.Key(), kKeyIconOn, kKeyIconOff);
  CoinNum->setText(std::to_string(save.Coin()));
  Text_CurLevel->setText(std::to_string(save.OutLevel()));
  FillLevelStrip(Root_LevelTips.get(), save.OutLevel());
  std::time_t lastSpin = ParseTurntableDay(save.TurntableDay());
  // The wheel's badge shows when the last spin was not today. The clock gives milliseconds, and
  // time_t needs seconds, hence the division.
  setBadge(Btn_lottery.get(),
           !Common::IsOneDay(lastSpin, static_cast<std::time_t>(rr::wallClockMilliseconds() / 1000)));
  setBadge(Btn_skin.get(), Common::Instance().isNewProperty);
}

void UI_Main_Ctrl::setBadge(rr::Button* button, bool shown) {
  if (!button) return;
  if (rr::Transform* badge = button->transform()->find("HD")) badge->gameObject()->setActive(shown);
}

void UI_Main_Ctrl::updateBanner(const std::string&, const EventData&) {}

void UI_Main_Ctrl::OpenSkinTrial() {
  Common& common = Common::Instance();
  GameLocalMgr& save = GameLocalMgr::Instance();
  // With skinTrialParameter at 3, counts 0 to 2 stop here without an offer and 3 goes on. Unless a
  // trial is running, the ball is set back to the saved one.
  if (common.skinTrialNum < common.skinTrialParameter) {
    if (!common.isSkinTrial) EventMgr::Instance()->Emit(EventName::updateBall, save.ballIndex());
    return;
  }
  std::vector<bool> owned = ParseLockList(save.ballLockArr());
  auto rows = GameConfigDataBase::GetConfigDatas<balls>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The saved list can be shorter than the ball table; rows past its end count as not owned.
    bool isOwned = i < owned.size() && owned[i];
    if (rows[i]->unlock_type != 0 || isOwned) continue;
    // The count restarts with the offer, so the next one needs a full count again. If no row
    // qualifies, the count stays and nothing opens.
    common.skinTrialNum = 0;
    UIMgr::Instance()->ShowUIView("UI_SkinTrial");
    return;
  }
}

void UI_Main_Ctrl::showAD() {
  rr::Ref<UI_Main_Ctrl> self = this;
  // The delayed call is registered in allTweens, while the Ref test inside covers a server answer
  // that comes after the menu has gone.
  MyTool::DelayToDo(
      [self] {
        ScreensSdk::get().registerServerInitEvent([self] {
          if (!self) return;
          ScreensSdk& sdk = ScreensSdk::get();
          sdk.showBannerAd(1);
          for (int location : {1, 2, 3}) sdk.showCustomAd(location);
          rr::Transform* root = self->transform();
          // One factor scales offsets and sizes together, so the widgets keep their spacing: at
          // 0.5625 the offset 1400 becomes 787.5.
          const float fit = self->sdkWidgetFit();
          sdk.showMoreGamesWidget(root, 0, 1200 * fit, 0.8f * fit);
          sdk.showNativeIconAd(root, 0, 1400 * fit, fit);
          sdk.showSidebarWidget(root, 0, 800 * fit, fit);
          sdk.showPrivacyWidget(root, 0, 400 * fit);
          sdk.ShowShortcutWidget(root, 0, 1000 * fit, 0.8f * fit);
          // In the column's gap between the wheel and the sidebar widget: up top it covered the coin counter.
          sdk.ShowGameClubWidget(root, 20 * fit, 680 * fit, fit);
          const int interval = RecommendInterval ? RecommendInterval() : 0;
          if (IsRecommendLevel(GameLocalMgr::Instance().OutLevel(), interval)) sdk.ShowRecommendPage();
        });
      },
      0.1f, &allTweens);
}

// With an interval of 5, levels 5, 10 and 15 match and 7 does not. The level > interval test keeps
// out level 0, whose remainder is also 0.
bool UI_Main_Ctrl::IsRecommendLevel(int level, int interval) {
  if (interval <= 0) return false;
  return level == interval || (level > interval && level % interval == 0);
}

float UI_Main_Ctrl::sdkWidgetFit() const {
  constexpr float kDesignHeight = 1920;
  auto* rect = dynamic_cast<rr::RectTransform*>(transform());
  const float height = rect ? rect->rect().height : kDesignHeight;
  // A height of 1080 gives 0.5625, and 2400 is capped at 1, so taller screens keep the designed
  // layout. A height of zero also gives 1, which avoids widgets of no size.
  return height > 0 ? std::min(1.0f, height / kDesignHeight) : 1.0f;
}

void UI_Main_Ctrl::autoStartFromFeed() {
  if (ScreensSdk::get().getFeedGameScene() <= 0 || hasAutoEnteredFeedGameScene) return;
  // Set before the delay, so a second call within that tenth of a second cannot queue another
  // start.
  hasAutoEnteredFeedGameScene = true;
  MyTool::DelayToDo([this] { StartGame(); }, 0.1f, &allTweens);
}

void UI_Main_Ctrl::StartGame() {
  EventMgr::Instance()->Emit(EventName::addLevelReset);
  // Calling an empty std::function would throw, so a missing hook is logged instead.
  if (EnterMainGame)
    EnterMainGame();
  else
    Debugger::LogError("UI_Main_Ctrl: no procedure machine to start the level with");
}

void UI_Main_Ctrl::HideAd() {
  ScreensSdk& sdk = ScreensSdk::get();
  // These are the same locations that showAD opens; a change to one list needs the other.
  for (int location : {1, 2, 3}) sdk.hideCustomAd(location);
  sdk.hideNativeIcon();
  sdk.HideGameClubWidget();
}

bool UI_Main_Ctrl::IsShipped(const std::string& screen) {
  bool shipped = UIMgr::HasView(screen);
  if (!shipped) Debugger::LogWarning(screen + " is not shipped yet");
  return shipped;
}

void UI_Main_Ctrl::On_Btn_addCoin() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->ShowUIView("UI_AddCoin");
}

void UI_Main_Ctrl::On_Btn_Set() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->ShowUIView("UI_Set");
}

void UI_Main_Ctrl::On_Btn_lottery() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  if (IsShipped("UI_Turntable")) UIMgr::Instance()->ShowUIView("UI_Turntable");
}

void UI_Main_Ctrl::On_Btn_skin() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // The shop replaces the menu, while settings and coin top-up open without removing it. Nothing
  // after this line touches the menu's own members.
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  UIMgr::Instance()->ShowUIView("UI_Shop");
}
