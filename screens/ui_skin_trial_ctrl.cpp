// Skin trial.
#include "screens/ui_skin_trial_ctrl.hpp"

#include <algorithm>
#include <random>

#include "engine/core/random_seed.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/ball_icon.hpp"
#include "screens/coin_payment.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/skin_ownership.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

// Offers one coin-priced ball the player does not own and carries out the answer: buy it, play
// with it after a video, or earn coins towards it. The draw at start-up fixes ballIndex, and the
// price, the icon, the progress bar and the button handlers all read that index, so the draw has
// to come first. Video and coin-flight callbacks may arrive after the screen has gone, so they
// hold a weak reference and look the screen up again. Every tween goes into allTweens, which is
// cleared on disable and when flown coins land.
void UI_SkinTrial_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Title", "SkinTrial/Title");
  SetLocalizedImage(*this, "Btn_purchaseSkin/Image", "SkinTrial/Btn_purchaseSkin");
  SetLocalizedImage(*this, "Btn_skinTrial/Image", "SkinTrial/Btn_skinTrial");
}

void UI_SkinTrial_Ctrl::awake() {
  UI_ctrl::awake();
  Light = viewObject("SkinBg/Light");
  BallIcon = viewObject("SkinBg/BallIcon")->getComponent<rr::UiImage>();
  Slider_progress = viewObject("Slider_progress")->getComponent<rr::Slider>();
  TextBar = viewObject("Slider_progress/TextBar")->getComponent<rr::Text>();
  EndIcon = viewObject("Slider_progress/EndIcon");
  Btn_close = viewObject("Btn_close")->getComponent<rr::Button>();
  Btn_purchaseSkin = viewObject("Btn_purchaseSkin")->getComponent<rr::Button>();
  Btn_skinTrial = viewObject("Btn_skinTrial")->getComponent<rr::Button>();
  Btn_addCoin = viewObject("Btn_addCoin")->getComponent<rr::Button>();
  add_button_listener("Btn_close", [this] { On_Btn_close(); });
  add_button_listener("Btn_purchaseSkin", [this] { On_Btn_purchaseSkin(); });
  add_button_listener("Btn_skinTrial", [this] { On_Btn_skinTrial(); });
  add_button_listener("Btn_addCoin", [this] { On_Btn_addCoin(); });
}

// The draw comes first because updateSlider reads the price and icon of the drawn row. With
// nothing to offer the view removes itself and neither the bar nor the icon motion is started.
void UI_SkinTrial_Ctrl::start() {
  if (!updateBallMessage()) {
    UIMgr::Instance()->RemoveUIView(gameObject()->name());
    return;
  }
  updateSlider();
  runIcon();
}

// The turn is a fixed step for each call, not scaled by elapsed time, so its speed follows the
// frame rate: at 60 frames a second, 1 degree a frame makes a full turn in 6 seconds.
void UI_SkinTrial_Ctrl::update() {
  if (rr::UiImage* icon = BallIcon.get()) {
    rr::Transform* t = icon->transform();
    rr::Vector3 turn = t->localEulerAngles();
    t->setLocalEulerAngles({turn.x, turn.y, turn.z + kTurnPerFrame});
  }
}

// The tweens work on raw pointers to the slider and the icon's transform, so they must not run on
// once the screen is disabled.
void UI_SkinTrial_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

// Drawing among the qualifying rows picks each with the same chance as drawing all rows until one
// qualifies, and ends even when none does.
bool UI_SkinTrial_Ctrl::updateBallMessage() {
  ballConfig = GameConfigDataBase::GetConfigDatas<balls>();
  ballLockList = OwnedSkins(SkinKind::Ball, ballConfig.size());
  // Holds row numbers of the ball table, not balls: if rows 2, 5 and 7 qualify, a draw of 1 gives
  // ballIndex 5.
  std::vector<int> offers;
  for (std::size_t i = 0; i < ballConfig.size(); ++i)
    if (ballConfig[i]->unlock_type == 0 && !ballLockList[i]) offers.push_back(static_cast<int>(i));
  // This return also protects the draw below, where size() - 1 on an empty list would wrap round
  // to a huge upper bound.
  if (offers.empty()) {
    Debugger::LogWarning("UI_SkinTrial: every coin-priced ball is owned, nothing to offer");
    return false;
  }
  // Static, so the generator is seeded once and later openings of the screen continue its
  // sequence.
  static std::mt19937 random{rr::randomSeed()};
  ballIndex = offers[std::uniform_int_distribution<std::size_t>(0, offers.size() - 1)(random)];
  return true;
}

// Valid only after updateBallMessage has returned true; before that ballIndex is just its default
// 0.
int UI_SkinTrial_Ctrl::price() const { return ballConfig[static_cast<std::size_t>(ballIndex)]->unlock_price; }

std::string UI_SkinTrial_Ctrl::CoinsOfPrice(long long coins, int price) {
  return std::to_string(coins) + "/" + std::to_string(price);
}

// The price is tested first to avoid dividing by zero. 400 coins towards 1500 give about 0.27, and
// 2000 coins are clamped to 1.
float UI_SkinTrial_Ctrl::SliderValue(int coins, int price) {
  if (price <= 0) return 1;
  return std::clamp(static_cast<float>(coins) / static_cast<float>(price), 0.f, 1.f);
}

void UI_SkinTrial_Ctrl::updateSlider() {
  if (rr::UiImage* icon = BallIcon.get()) icon->setSprite(updateSprite(BallIconPath(ballConfig, ballIndex)));
  if (rr::Text* label = TextBar.get()) label->setText(CoinsOfPrice(GameLocalMgr::Instance().Coin(), price()));
  tweenSlider();
}

// Runs from wherever the bar stands at that moment to the share the stored balance gives, so it
// serves both the first fill and the refill after a payment.
void UI_SkinTrial_Ctrl::tweenSlider() {
  rr::Slider* slider = Slider_progress.get();
  if (!slider) return;
  float end = SliderValue(GameLocalMgr::Instance().Coin(), price());
  rr::Tween fill =
      rr::tween::to<float>([slider] { return slider->value(); },
                           [slider](const float& v) { slider->setValue(v); }, end, kSliderSeconds);
  fill.setTarget(slider);
  allTweens.push_back(fill);
}

void UI_SkinTrial_Ctrl::runIcon() {
  rr::UiImage* icon = BallIcon.get();
  if (!icon) return;
  rr::Transform* t = icon->transform();
  // Strength on Y alone keeps the icon from drifting sideways. The same motion with the sign
  // reversed follows, so one round of the endless loop lasts 4 seconds.
  auto bob = [t](float up) {
    rr::ShakeOptions options;
    options.strength = {0, up, 0};
    options.vibrato = 0;
    options.randomness = 0;
    options.snapping = false;
    options.fadeOut = true;
    return rr::tween::shakePosition(t, kBobSeconds, options);
  };
  rr::Tween up = bob(kBob);
  rr::Tween down = bob(-kBob);
  rr::Sequence loop = rr::tween::sequence();
  loop.append(up).append(down).setLoops(-1, rr::LoopType::Restart);
  allTweens.insert(allTweens.end(), {up, down, loop});
}

void UI_SkinTrial_Ctrl::On_Btn_close() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
}

// The coins, the ownership and the choice are stored before the scene is asked to show the ball, which
// can fail on a missing skin.
void UI_SkinTrial_Ctrl::On_Btn_purchaseSkin() {
  // On a refusal the offer stays open with the tip above it, so the player can still choose a
  // video. The tip's kind may be set after ShowSubView because the tip reads it only at start-up.
  if (!StoreSkinUnlock(SkinKind::Ball, ballIndex, price(), true, ballLockList)) {
    auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", gameObject()));
    if (tip) tip->curType = UI_Tips_Ctrl::TipsEnum::noCoin;
    return;
  }
  EventMgr& bus = *EventMgr::Instance();
  bus.Emit(EventName::updateBall, ballIndex);
  bus.Emit(EventName::updateProperty);
  On_Btn_close();
}

void UI_SkinTrial_Ctrl::On_Btn_skinTrial() {
  rr::Ref<UI_SkinTrial_Ctrl> self = this;
  ScreensSdk::get().showReardVideoAd(
      [self] {
        // The player may have closed the offer while the video ran. A screen already marked for
        // destruction counts as closed too, so no trial starts from it.
        UI_SkinTrial_Ctrl* screen = self.get();
        if (!screen || screen->gameObject()->destroyRequested()) return;
        Common& common = Common::Instance();
        common.isSkinTrial = true;
        common.curSkinTrialIndex = screen->ballIndex;
        EventMgr::Instance()->Emit(EventName::updateBall, screen->ballIndex);
        screen->On_Btn_close();
      },
      [self](const std::string&) {
        if (UI_SkinTrial_Ctrl* screen = self.get())
          MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

// The coins are stored when the video grants them, so that nothing is lost when the flight is cut
// short; the bar and the menu show them once the coins have landed.
void UI_SkinTrial_Ctrl::On_Btn_addCoin() {
  rr::Ref<UI_SkinTrial_Ctrl> self = this;
  ScreensSdk::get().showReardVideoAd(
      [self] {
        // Pays before looking for the screen, so the reward does not depend on it still being
        // open. The returned value is the balance before the payment.
        int before = UI_AddCoin_Ctrl::PayVideoReward(kVideoCoins);
        UI_SkinTrial_Ctrl* screen = self.get();
        // Without a screen there is no bar to fly to, so the new balance is announced at once.
        if (!screen) {
          EventMgr::Instance()->Emit(EventName::updateProperty);
          return;
        }
        // Kept for GoldTween, because by now the save already holds the larger sum: with 400 coins
        // before, the count starts at 400 while the save says 1400.
        screen->countFrom_ = before;
        StartCoinFlight(
            {0, 0}, CoinFlightPoint(screen->EndIcon->transform()),
            [self] {
              if (UI_SkinTrial_Ctrl* s = self.get())
                s->payCoins();
              else
                EventMgr::Instance()->Emit(EventName::updateProperty);
            },
            [self] {
              if (UI_SkinTrial_Ctrl* s = self.get()) s->GoldTween();
            });
      },
      [self](const std::string&) {
        if (UI_SkinTrial_Ctrl* screen = self.get())
          MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

// The suffix keeps the label in the form of CoinsOfPrice while the number climbs, such as
// "900/1500" on the way from 400 to 1400.
void UI_SkinTrial_Ctrl::GoldTween() {
  CoinCountUp(TextBar.get(), &timeNum, kVideoCoins, &allTweens, "/" + std::to_string(price()), countFrom_);
}

void UI_SkinTrial_Ctrl::payCoins() {
  // Clearing comes before the label is written, otherwise a count-up still running could overwrite
  // the final balance. It also comes before tweenSlider, whose new tween would be stopped with the
  // rest.
  MyTool::ClearTweenList(&allTweens);  // this screen's only: another screen's flight runs on
  EventMgr::Instance()->Emit(EventName::updateProperty);
  timeNum = 0;
  countFrom_.reset();
  if (rr::Text* label = TextBar.get()) label->setText(CoinsOfPrice(GameLocalMgr::Instance().Coin(), price()));
  tweenSlider();
}
