// Coin top-up by rewarded video.
#include "screens/ui_add_coin_ctrl.hpp"

#include <string>

#include "engine/math/saturating.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "screens/coin_payment.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/ui_shop_ctrl.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

void UI_AddCoin_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Bg/Image", "AddCoin/Image");
  SetLocalizedImage(*this, "Bg/Btn_videoGet/Tips", "AddCoin/Btn_videoGet/Tips");
}

void UI_AddCoin_Ctrl::awake() {
  UI_ctrl::awake();
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  getNum = viewObject("Bg/GetIcon/getNum")->getComponent<rr::Text>();
  icon = viewObject("Root_Coin/icon");
  Btn_videoGet = viewObject("Bg/Btn_videoGet")->getComponent<rr::Button>();
  Btn_close = viewObject("Bg/Btn_close")->getComponent<rr::Button>();
  add_button_listener("Bg/Btn_videoGet", [this] { On_Btn_videoGet(); });
  add_button_listener("Bg/Btn_close", [this] { On_Btn_close(); });
}

void UI_AddCoin_Ctrl::start() {
  updateProperty();
  addCoinNum = kVideoCoins;
  if (rr::Text* label = getNum.get()) label->setText(std::to_string(addCoinNum));
  showAD();
}

// Stops the count-up along with the screen, since its tweens work on this object's label and
// `timeNum`.
void UI_AddCoin_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

// Nothing to tell when the whole scene goes down.
void UI_AddCoin_Ctrl::onDestroy() {
  if (EventMgr::HasInstance()) EventMgr::Instance()->Emit(EventName::updateBanner);
}

// Shows the saved balance, which already includes a paid reward even while the coins are still
// flying.
void UI_AddCoin_Ctrl::updateProperty() {
  if (rr::Text* label = CoinNum.get()) label->setText(std::to_string(GameLocalMgr::Instance().Coin()));
  refreshOpenShop();
}

void UI_AddCoin_Ctrl::refreshOpenShop() {
  if (UI_Shop_Ctrl* shop = UI_Shop_Ctrl::OpenShop()) shop->updateProperty();
}

void UI_AddCoin_Ctrl::showAD() {
  ScreensSdk& sdk = ScreensSdk::get();
  if (sdk.getConfigBooleanValue("isInterstitial_GoldCoins", false)) sdk.showIntersititialAd(0);
  sdk.hideBannerAd();
  sdk.showBannerAd(8);
  if (sdk.native_channel() == "oppo")
    if (auto* bg = dynamic_cast<rr::RectTransform*>(viewObject("Bg")->transform()))
      bg->setAnchoredPosition({0, 250});
}

void UI_AddCoin_Ctrl::On_Btn_videoGet() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // The video's result comes later, when the screen may be closed, so the callbacks hold a Ref and
  // ask it again instead of keeping a bare `this`.
  rr::Ref<UI_AddCoin_Ctrl> self = this;
  // Copied at the click so that the reward can be paid without reading the screen.
  int coins = addCoinNum;
  ScreensSdk::get().showReardVideoAd(
      [self, coins] {
        // Paying comes before the check for the screen: if it were closed meanwhile, the early
        // return below would otherwise skip the payment.
        int before = PayVideoReward(coins);
        UI_AddCoin_Ctrl* screen = self.get();
        if (!screen) return;
        // The record is already raised by now, so the count-up needs the old balance as its start:
        // with 1200 coins before and 500 paid, the label runs from 1200 to 1700, not from 1700.
        screen->countFrom_ = before;
        // The flight outlasts this callback, and the screen can close during it, so both flight
        // callbacks check a Ref of their own.
        rr::Ref<UI_AddCoin_Ctrl> again = screen;
        StartCoinFlight(
            {0, 0}, CoinFlightPoint(screen->icon->transform()),
            [again] {
              if (UI_AddCoin_Ctrl* s = again.get()) s->payCoins();
            },
            [again] {
              if (UI_AddCoin_Ctrl* s = again.get()) s->GoldTween();
            });
      },
      [self](const std::string&) {
        if (UI_AddCoin_Ctrl* screen = self.get()) MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

void UI_AddCoin_Ctrl::GoldTween() {
  // Works on `timeNum` and `allTweens` of this screen by address; payCoins and onDisable end it by
  // clearing that list.
  CoinCountUp(CoinNum.get(), &timeNum, addCoinNum, &allTweens, {}, countFrom_);
}

int UI_AddCoin_Ctrl::PayVideoReward(int coins) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  int before = save.Coin();
  // Saturating, so a balance near the top of int stays at the limit instead of overflowing to a
  // negative number.
  save.Coin() = rr::math::saturatingAdd(before, coins);
  save.SaveToLocal();
  return before;
}

void UI_AddCoin_Ctrl::payCoins() {
  MyTool::ClearTweenList(&allTweens);  // this screen's only: another screen's flight runs on
  timeNum = 0;
  // Forgets the old start balance, so a later count-up without one begins from the saved coins.
  countFrom_.reset();
  // Comes after the tweens are stopped: a count-up still running would write over the final
  // balance. No coins are added here, as PayVideoReward has done that.
  updateProperty();
}

void UI_AddCoin_Ctrl::On_Btn_close() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  // Sent after the view is removed, so listeners refresh without this screen on top.
  EventMgr::Instance()->Emit(EventName::updateProperty);
}
