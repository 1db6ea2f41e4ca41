// Win screen: arrow sweep, rewarded multiplier, level advance, coin flight and count-up.
#include "screens/ui_game_win_ctrl.hpp"

#include <string>

#include "engine/math/saturating.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/coin_payment.hpp"
#include "screens/level_strip.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
const rr::Color kLit{1, 1, 1, 1};
const rr::Color kDim{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void UI_GameWin_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Root_Tips/Image", "GameWin/Root_Tips/Image");
  SetLocalizedImage(*this, "Btn_VideoGet/Image", "GameWin/Btn_VideoGet/Image");
  SetLocalizedImage(*this, "Btn_Close/Image", "GameWin/Btn_Close/Image");
}

void UI_GameWin_Ctrl::awake() {
  UI_ctrl::awake();
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  Root_LevelTips = viewObject("Root_LevelTips");
  Text_getCoin = viewObject("Root_GetTips/Text_getCoin")->getComponent<rr::Text>();
  Root_CoinMultiple = viewObject("Root_CoinMultiple");
  Btn_VideoGet = viewObject("Btn_VideoGet")->getComponent<rr::Button>();
  Btn_Close = viewObject("Btn_Close")->getComponent<rr::Button>();
  arrows = viewObject("Root_CoinMultiple/arrows");
  CoinIcon = viewObject("Root_GetTips/CoinIcon");
  icon = viewObject("Root_Coin/icon");
  curballIcon = viewObject("Root_GetTips/Icon")->getComponent<rr::UiImage>();
  add_button_listener("Btn_VideoGet", [this] { On_Btn_VideoGet(); });
  add_button_listener("Btn_Close", [this] { On_Btn_Close(); });
  ballConfig = ReadBallConfig();
}

void UI_GameWin_Ctrl::start() {
  arrowsMultiple = 0;
  isRight = true;
  getCoinNum = kBaseCoins;
  // The sweep begins at slot 2 going right. updateCoin must run before updateMultiple, which moves
  // the index on at once.
  arrowsIndex = 2;
  updateCoin();
  updateMultiple();
  // Runs after updateCoin and overwrites its product, so the label shows the plain reward until
  // the arrow's first step ends.
  updateProperty();
  showAD();
}

void UI_GameWin_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

void UI_GameWin_Ctrl::updateCoin() {
  rr::Transform* slots = Root_CoinMultiple->transform();
  // Bounded by the table and by the slots in the view, so a difference between the two is harmless
  // to the loop.
  for (int i = 0; i < static_cast<int>(kMultiples.size()) && i < slots->childCount(); ++i) {
    const rr::Color& color = i == arrowsIndex ? kLit : kDim;
    rr::Transform* slot = slots->child(i);
    if (auto* image = slot->gameObject()->getComponent<rr::UiImage>()) image->setColor(color);
    if (slot->childCount() > 0)
      if (auto* label = slot->child(0)->gameObject()->getComponent<rr::Text>()) label->setColor(color);
  }
  // Outside the table the last multiple is kept.
  if (arrowsIndex >= 0 && arrowsIndex < static_cast<int>(kMultiples.size()))
    arrowsMultiple = kMultiples[arrowsIndex];
  Text_getCoin->setText(std::to_string(arrowsMultiple * getCoinNum));
}

void UI_GameWin_Ctrl::updateMultiple() {
  int old = arrowsIndex;
  if (isRight) {
    ++arrowsIndex;
    // The direction turns on the step that reaches an end, so from 2 the index runs 3, 4, 3, 2, 1,
    // 0, 1 and stays within 0 to 4.
    if (old == 3) isRight = false;
  } else {
    --arrowsIndex;
    if (old == 1) isRight = true;
  }
  rr::Tween step = rr::tween::moveLocalX(arrows->transform(), ArrowX(arrowsIndex), kSweepSeconds);
  step.setEase(rr::Ease::Flash);
  // The slot lights and its multiple counts when the arrow arrives; then the next step begins.
  // This chain has no end of its own and stops when `allTweens` is cleared.
  step.onComplete([this] {
    updateCoin();
    updateMultiple();
  });
  allTweens.push_back(step);
}

void UI_GameWin_Ctrl::updateProperty() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  curballIcon->setSprite(updateSprite(BallIconPath(ballConfig, save.ballIndex())));
  CoinNum->setText(std::to_string(save.Coin()));
  FillLevelStrip(Root_LevelTips.get(), save.OutLevel());
  Text_getCoin->setText(std::to_string(getCoinNum));
}

void UI_GameWin_Ctrl::showAD() { ScreensSdk::get().GameWin(GameLocalMgr::Instance().OutLevel(), true, ""); }

void UI_GameWin_Ctrl::On_Btn_VideoGet() {
  rr::Ref<UI_GameWin_Ctrl> self = this;
  ScreensSdk::get().showReardVideoAd(
      [self] {
        UI_GameWin_Ctrl* screen = self.get();
        // The player may have pressed close while the video ran; that payment stands and no second
        // one starts.
        if (!screen || screen->paying_) return;
        // Uses the slot the arrow reached last, not the one it is moving to, because
        // `arrowsMultiple` changes on arrival.
        int reward = screen->getCoinNum * screen->arrowsMultiple;
        screen->Text_getCoin->setText(std::to_string(reward));
        // Must be stored before On_Btn_Close, as the count-up and the payment both read it: 50
        // coins at a multiple of 3 become 150 for both.
        screen->getCoinNum = reward;
        screen->On_Btn_Close();
      },
      [self](const std::string&) {
        if (UI_GameWin_Ctrl* screen = self.get()) MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

void UI_GameWin_Ctrl::On_Btn_Close() {
  if (paying_) return;
  // The close button and the video reward both lead here; nothing in these methods sets it back,
  // so one win pays once.
  paying_ = true;
  // A further sweep step would also multiply the already multiplied reward in the label, showing
  // 450 for 150.
  MyTool::ClearTweenList(&allTweens);  // the arrow's sweep; another screen's tweens run on
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // The level advance is saved before the flight begins and so does not depend on the animation
  // finishing.
  PayNextLevel();
  Btn_VideoGet->gameObject()->setActive(false);
  Btn_Close->gameObject()->setActive(false);
  Root_CoinMultiple->setActive(false);
  // Guards the flight's callbacks, which may come after this screen has gone.
  rr::Ref<UI_GameWin_Ctrl> self = this;
  StartCoinFlight(
      CoinFlightPoint(CoinIcon->transform()), CoinFlightPoint(icon->transform()),
      [self] {
        if (UI_GameWin_Ctrl* screen = self.get()) screen->finishPayment();
      },
      [self] {
        if (UI_GameWin_Ctrl* screen = self.get()) screen->GoldTween();
      });
}

// Passes no start balance, so the count begins from the saved coins. That is why the reward is
// added on arrival in finishPayment: added sooner, the label would count past the true balance.
void UI_GameWin_Ctrl::GoldTween() { CoinCountUp(CoinNum.get(), &timeNum, getCoinNum, &allTweens); }

void UI_GameWin_Ctrl::PayNextLevel() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  // At the top of int the level number stays where it is instead of wrapping.
  save.OutLevel() = rr::math::saturatingAdd(save.OutLevel(), 1);
  save.SaveToLocal();
}

void UI_GameWin_Ctrl::PayCoins(int coins) {
  Common::Instance().skinTrialNum += 1;
  GameLocalMgr& save = GameLocalMgr::Instance();
  // Saturates in the same way, so a large reward cannot turn the balance negative.
  save.Coin() = rr::math::saturatingAdd(save.Coin(), coins);
  save.SaveToLocal();
}

void UI_GameWin_Ctrl::finishPayment() {
  // Stops a count-up that is still running before the label gets its final number.
  MyTool::ClearTweenList(&allTweens);
  // Paid and saved before the menu opens, so screens shown from here on find the new balance in
  // the record.
  PayCoins(getCoinNum);
  CoinNum->setText(std::to_string(GameLocalMgr::Instance().Coin()));
  // Has to precede ShowUIView, or the new menu would be removed with the old views.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
  timeNum = 0;
}
