// Big chest: the meter's count-up, the shake and the coin flight back to the menu.
#include "screens/ui_big_box_ctrl.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/coin_payment.hpp"
#include "screens/key_icons.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// Raises the chest's meter from the stored value and opens the chest when it reaches 100. start()
// builds a sequence to which DigitalAnimation() appends count-ups; each step draws through
// showValue(), and the first to reach kFull calls openBox(). From there the shake, the award and
// the coin flight follow one another, and On_Btn_Close() leads back to UI_Main. The raised value
// is not written to the save record here. Tweens are listed in allTweens, which onDisable()
// clears.
constexpr int kFull = 100;
constexpr float kCount = 0.5f;
constexpr float kShake = 2;
}  // namespace

void UI_BigBox_Ctrl::awake() {
  UI_ctrl::awake();
  Root_Key = viewObject("Root_Key");
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  Light = viewObject("Light");
  BoxRoot = viewObject("BoxRoot");
  MaskRoot = viewObject("BoxRoot/MaskRoot")->getComponent<rr::UiImage>();
  Text_Value = viewObject("BoxRoot/Text_Value")->getComponent<rr::Text>();
  Root_GetAward = viewObject("Root_GetAward");
  icon = viewObject("Root_Coin/icon");
  Btn_VideoGet = viewObject("Btn_VideoGet")->getComponent<rr::Button>();
  Btn_Close = viewObject("Btn_Close")->getComponent<rr::Button>();
  add_button_listener("Btn_VideoGet", [this] { On_Btn_VideoGet(); });
  add_button_listener("Btn_Close", [this] { On_Btn_Close(); });
}

void UI_BigBox_Ctrl::start() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (save.Key() > 0) ShowKeyIcons(*this, Root_Key.get(), save.Key(), kSmallKeyIconOn, kSmallKeyIconOff);
  CoinNum->setText(std::to_string(save.Coin()));
  // The meter goes on from the stored value: counting from 0 would run it backwards.
  OldValue = newValue = std::clamp(save.BigBoxValue(), 0, kFull);
  showValue(static_cast<float>(save.BigBoxValue()));
  Root_GetAward->setActive(false);
  mScoreSequence = rr::tween::sequence();
  // The sequence has to outlive its first count, because On_Btn_VideoGet() appends to it later.
  mScoreSequence.setAutoKill(false);
  allTweens.push_back(mScoreSequence);
  DigitalAnimation(20);
}

void UI_BigBox_Ctrl::update() {
  rr::Transform* t = Light->transform();
  rr::Vector3 turn = t->localEulerAngles();
  // Scaling by the frame time keeps the speed the same at any frame rate: a 0.02 s frame turns the
  // light 0.6 degrees.
  t->setLocalEulerAngles({turn.x, turn.y, turn.z + kLightDegreesPerSecond * rr::Time::deltaTime()});
}

// The tween callbacks use this screen's members, so they must not run on after it is gone.
void UI_BigBox_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

void UI_BigBox_Ctrl::showValue(float value) {
  // The label rounds down while the bar keeps the fraction: 49.7 reads "49%" with a fill of 0.497.
  // So "100%" does not appear before the meter is full.
  Text_Value->setText(std::to_string(static_cast<int>(std::floor(value))) + "%");
  MaskRoot->setFillAmount(value * 0.01f);
}

void UI_BigBox_Ctrl::DigitalAnimation(int add) {
  // From a stored 30, start() adds 20 and counts 30 to 50; one button press then counts 50 to 100
  // and opens the chest. The cap holds the target at 100.
  newValue = std::min(newValue + add, kFull);
  rr::Tween count = rr::tween::value<float>(static_cast<float>(OldValue), static_cast<float>(newValue),
                                            kCount, [this](const float& value) {
                                              showValue(value);
                                              // A value of 100 can be reported more than once;
                                              // without the flag each report would start another
                                              // shake and flight.
                                              if (value >= kFull && !opened_) openBox();
                                            });
  mScoreSequence.append(count);
  // Takes the target, not the value now shown, so a press during a running count appends a piece
  // that starts where that one ends.
  OldValue = newValue;
}

void UI_BigBox_Ctrl::openBox() {
  opened_ = true;
  // Both buttons go before the shake, so that no press can add points or leave while the chest
  // opens.
  Btn_VideoGet->gameObject()->setActive(false);
  Btn_Close->gameObject()->setActive(false);
  Text_Value->gameObject()->setActive(false);
  rr::ShakeOptions shake;
  shake.strength = {10, 10, 0};
  shake.vibrato = 10;
  shake.randomness = 180;
  shake.fadeOut = true;
  rr::Tween jolt = rr::tween::shakePosition(BoxRoot->transform(), kShake, shake);
  jolt.onComplete([this] {
    BoxRoot->setActive(false);
    Root_GetAward->setActive(true);
    rr::Vector3 from = Root_GetAward->transform()->localPosition();
    // The flight is not listed in allTweens, so it may end after this screen is gone; the Ref then
    // gives null and the close is skipped.
    rr::Ref<UI_BigBox_Ctrl> self = this;
    StartCoinFlight(
        {from.x, from.y}, CoinFlightPoint(icon->transform()),
        [self] {
          if (UI_BigBox_Ctrl* screen = self.get()) screen->On_Btn_Close();
        },
        nullptr);
  });
  allTweens.push_back(jolt);
}

void UI_BigBox_Ctrl::On_Btn_VideoGet() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  DigitalAnimation(50);
}

void UI_BigBox_Ctrl::On_Btn_Close() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // Clearing comes first, or the new UI_Main would be removed with the rest. The coin flight's end
  // comes through here too, click sound included.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
}
