// Lucky wheel: the day's free spin and video spins, the fixed ball and sky spins, the 5 s spin, the
// prize: a skin marked owned, or coins flown to the counter and stored when they land.
#include "screens/ui_turntable_ctrl.hpp"

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "engine/core/random_seed.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/wall_clock.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "screens/chinese_texts.hpp"
#include "screens/coin_payment.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/skin_ownership.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/save/turntable_day.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// Runs the wheel from press to prize. A press uses the day's free spin or asks for a video, then
// the spin is counted, a sector is drawn by rule and the wheel is turned to it; the result is
// therefore known before the motion begins. When the wheel stops, a skin is marked owned, or coins
// are stored and flown to the counter. The flag busy_ spans this whole path and blocks further
// presses, so each way out has to clear it. Table indexes and ownership are read again after each
// prize, because the next draw depends on them.
constexpr int kBallAward = 1;
constexpr int kSkyAward = 2;
constexpr int kWheelUnlock = 2;  // `unlock_type` of the ball and the sky won on the wheel
}  // namespace

void UI_Turntable_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Title", "Turntable/Title");
  SetLocalizedImage(*this, "Btn_start/Tips", "Turntable/Btn_start/Tips");
  SetLocalizedImage(*this, "Btn_close/Image", "Turntable/Btn_close/Image");
}

void UI_Turntable_Ctrl::awake() {
  UI_ctrl::awake();
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  Btn_start = viewObject("Btn_start")->getComponent<rr::Button>();
  Btn_close = viewObject("Btn_close")->getComponent<rr::Button>();
  Root_Turntable = viewObject("Root_Turntable");
  icon = viewObject("Root_Coin/icon");
  Text_gaiLv = viewObject("Text_gaiLv");
  add_button_listener("Btn_start", [this] { On_Btn_start(); });
  add_button_listener("Btn_close", [this] { On_Btn_close(); });
  Text_gaiLv->setActive(ShowsChineseOnlyTexts());
}

void UI_Turntable_Ctrl::start() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  NoVideoNum = save.NoVideoNum();
  OutTurntableNum = save.OutTurntableNum();
  awardConfig = GameConfigDataBase::GetConfigDatas<Turntable>();
  _roulerreRewardCount = static_cast<int>(awardConfig.size());
  // Whole degrees for each sector: 8 rows give 45. An empty table gives 0 instead of a division by
  // zero, and On_Btn_start then refuses to spin.
  _rewardAngle = _roulerreRewardCount > 0 ? 360 / _roulerreRewardCount : 0;
  ballConfig = GameConfigDataBase::GetConfigDatas<balls>();
  skyConfig = GameConfigDataBase::GetConfigDatas<skys>();
  signData = ParseTurntableDay(save.TurntableDay());
  today = static_cast<std::time_t>(rr::wallClockMilliseconds() / 1000);
  // The saved day is that of the last free spin, so a match with today means the free spin is used
  // and the next one needs a video.
  isVideo = Common::IsOneDay(signData, today);
  updateAwardItem();
  updateBtnShow();
  updateIsGet();
  CoinNum->setText(std::to_string(save.Coin()));
  ScreensSdk& sdk = ScreensSdk::get();
  if (sdk.getConfigBooleanValue("isInterstitial_Turntable", false)) sdk.showIntersititialAd(0);
  sdk.hideBannerAd();
  sdk.showBannerAd(2);
}

void UI_Turntable_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

void UI_Turntable_Ctrl::updateAwardItem() {
  rr::Transform* wheel = Root_Turntable->transform();
  // Row i belongs to child i of the wheel, the same pairing getReward uses. The loop stops at the
  // shorter of the two, so a table longer than the artwork is harmless here.
  for (int i = 0; i < _roulerreRewardCount && i < wheel->childCount(); ++i)
    if (rr::Transform* num = wheel->child(i)->find("num"))
      if (auto* label = num->gameObject()->getComponent<rr::Text>())
        label->setText("+" + std::to_string(awardConfig[static_cast<std::size_t>(i)]->awardNum));
}

void UI_Turntable_Ctrl::updateBtnShow() {
  if (rr::Transform* video = Btn_start->transform()->find("Video")) video->gameObject()->setActive(isVideo);
}

// Two kinds of index are gathered: _ballIndex and _skyIndex are sectors of the wheel, while
// _ballLocaIndex and _skyLocaIndex are rows of the skin tables. If several rows match, the last
// one wins.
void UI_Turntable_Ctrl::updateIsGet() {
  for (int i = 0; i < _roulerreRewardCount; ++i) {
    int type = awardConfig[static_cast<std::size_t>(i)]->awardType;
    if (type == kBallAward) _ballIndex = i;
    if (type == kSkyAward) _skyIndex = i;
  }
  std::vector<bool> ownedBalls = OwnedSkins(SkinKind::Ball, ballConfig.size());
  for (std::size_t row = 0; row < ballConfig.size(); ++row)
    if (ballConfig[row]->unlock_type == kWheelUnlock) {
      _ballLocaIndex = static_cast<int>(row);
      // True while the ball is still to be won, not once it is owned; RuleOf takes it in that
      // sense.
      isGetBall = !ownedBalls[row];
    }
  std::vector<bool> ownedSkies = OwnedSkins(SkinKind::Sky, skyConfig.size());
  for (std::size_t row = 0; row < skyConfig.size(); ++row)
    if (skyConfig[row]->unlock_type == kWheelUnlock) {
      _skyLocaIndex = static_cast<int>(row);
      isGetSky = !ownedSkies[row];
    }
}

void UI_Turntable_Ctrl::On_Btn_start() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  if (busy_ || _roulerreRewardCount == 0) return;
  if (isVideo) {
    // Set before the video is requested, so a second press cannot ask for another one. A failed
    // video clears it again.
    busy_ = true;
    rr::Ref<UI_Turntable_Ctrl> self = this;
    ScreensSdk::get().showReardVideoAd(
        [self] {
          if (UI_Turntable_Ctrl* screen = self.get(); screen && !screen->gameObject()->destroyRequested())
            screen->beginTurntable();
        },
        [self](const std::string&) {
          UI_Turntable_Ctrl* screen = self.get();
          if (!screen) return;
          screen->busy_ = false;
          MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
        });
    return;
  }
  busy_ = true;
  isVideo = true;
  // Counted before beginTurntable, because the rule for this very spin reads the new value.
  NoVideoNum += 1;
  GameLocalMgr& save = GameLocalMgr::Instance();
  // The clock is read again instead of using the time from start-up, so a press after midnight is
  // stored under the new day.
  save.TurntableDay() = FormatTurntableDay(static_cast<std::time_t>(rr::wallClockMilliseconds() / 1000));
  save.NoVideoNum() = NoVideoNum;
  beginTurntable();
}

UI_Turntable_Ctrl::SpinRule UI_Turntable_Ctrl::RuleOf(int noVideoNum, int outTurntableNum, bool ballToWin,
                                                      bool skyToWin) {
  // The ball is due on the second free spin or the fourth spin of any sort, and the sky on the
  // third free or the sixth overall. If both are due, as with 2 free spins and 6 in all, the ball
  // goes first. The tests are for equality, so (1, 7) gives Other even with both still to win.
  if ((noVideoNum == 2 || outTurntableNum == 4) && ballToWin) return SpinRule::Ball;
  if ((noVideoNum == 3 || outTurntableNum == 6) && skyToWin) return SpinRule::Sky;
  return SpinRule::Other;
}

// Drawing among the allowed sectors is drawing all of them until an allowed one comes up, and ends
// even when a table leaves none (then any sector is taken, with an error in the log).
int UI_Turntable_Ctrl::drawSector() const {
  std::vector<int> allowed;
  switch (RuleOf(NoVideoNum, OutTurntableNum, isGetBall, isGetSky)) {
    case SpinRule::Ball:
      allowed.push_back(_ballIndex);
      break;
    case SpinRule::Sky:
      allowed.push_back(_skyIndex);
      break;
    case SpinRule::Other:
      for (int i = 0; i < _roulerreRewardCount; ++i)
        if (i != _ballIndex && i != _skyIndex) allowed.push_back(i);
      break;
  }
  static std::mt19937 random{rr::randomSeed()};
  // A negative front is the -1 left when the table has no ball or sky sector. The fallback needs
  // at least one row, which On_Btn_start has checked.
  if (allowed.empty() || allowed.front() < 0) {
    Debugger::LogError("UI_Turntable: the Turntable table has no sector for this spin; any sector is drawn");
    return std::uniform_int_distribution<int>(0, _roulerreRewardCount - 1)(random);
  }
  return allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(random)];
}

void UI_Turntable_Ctrl::setButtons(bool shown) {
  Btn_start->gameObject()->setActive(shown);
  Btn_close->gameObject()->setActive(shown);
}

void UI_Turntable_Ctrl::beginTurntable() {
  busy_ = true;
  SoundMgr::Instance()->play_sound(SoundName::turntable, false);
  // Raised before the draw so that the rule sees this spin included: the fourth spin is judged
  // with 4.
  OutTurntableNum += 1;
  GameLocalMgr::Instance().OutTurntableNum() = OutTurntableNum;
  int r = drawSector();
  setButtons(false);
  // With 8 sectors, sector 2 ends at -(90 + 3600) = -3690. FastBeyond360 keeps the ten whole
  // turns, which would otherwise be lost as equal to no turn.
  rr::Tween spin = rr::tween::rotateLocal(Root_Turntable->transform(), {0, 0, EndAngle(r, _rewardAngle)},
                                          kSpinSeconds, rr::RotateMode::FastBeyond360);
  spin.setEase(rr::Ease::InOutCirc).onComplete([this, r] {
    // Shown first because getReward hides them again for a coin prize, until the coins land. After
    // a skin they stay.
    setButtons(true);
    getReward(r);
  });
  allTweens.push_back(spin);
}

void UI_Turntable_Ctrl::getReward(int i) {
  SoundMgr::Instance()->play_sound(SoundName::getSmallAward, false);
  GameLocalMgr& save = GameLocalMgr::Instance();
  // Without a matching row in the skin table the sector is handled as a coin sector, since there
  // is no skin to mark.
  if (i == _ballIndex && _ballLocaIndex >= 0) {
    std::vector<bool> owned = OwnedSkins(SkinKind::Ball, ballConfig.size());
    StoreSkinUnlock(SkinKind::Ball, _ballLocaIndex, 0, false, owned);
    Common::Instance().isNewProperty = true;
    busy_ = false;
  } else if (i == _skyIndex && _skyLocaIndex >= 0) {
    std::vector<bool> owned = OwnedSkins(SkinKind::Sky, skyConfig.size());
    StoreSkinUnlock(SkinKind::Sky, _skyLocaIndex, 0, false, owned);
    Common::Instance().isNewProperty = true;
    busy_ = false;
  } else {
    setButtons(false);
    // From where the sector is drawn now, under the pointer: its resting place, without the wheel's
    // turn, would be another sector's.
    rr::Transform* turned = Root_Turntable->transform();
    rr::Vector3 rest = turned->child(i)->localPosition();
    float a = turned->localEulerAngles().z * std::numbers::pi_v<float> / 180;
    // Rotates the resting point by the wheel's angle. After a stop at -3690 the angle is 270, so a
    // sector resting at (-200, 0) is now at (0, 200). The wheel's own position is added below.
    rr::Vector3 sector{rest.x * std::cos(a) - rest.y * std::sin(a),
                       rest.x * std::sin(a) + rest.y * std::cos(a), 0};
    rr::Vector3 wheel = turned->localPosition();
    // From here until coinsLanded a value of 0 or more means that a coin prize is on its way;
    // GoldTween and coinsLanded do nothing without it.
    rewardIndex = i;
    // Owed from the moment the sector is drawn: paid and stored now, whatever becomes of the flight.
    countFrom_ = UI_AddCoin_Ctrl::PayVideoReward(awardConfig[static_cast<std::size_t>(i)]->awardNum);
    rr::Ref<UI_Turntable_Ctrl> self = this;
    StartCoinFlight(
        {sector.x + wheel.x, sector.y + wheel.y}, CoinFlightPoint(icon->transform()),
        [self] {
          if (UI_Turntable_Ctrl* screen = self.get()) screen->coinsLanded();
        },
        [self] {
          if (UI_Turntable_Ctrl* screen = self.get()) screen->GoldTween();
        });
  }
  save.SaveToLocal();
  // After a free spin isVideo has become true, so the video mark appears now. Ownership is
  // refreshed with it, so a skin just won is not drawn by rule again.
  updateBtnShow();
  updateIsGet();
}

void UI_Turntable_Ctrl::GoldTween() {
  if (rewardIndex < 0) return;
  CoinCountUp(CoinNum.get(), &timeNum, awardConfig[static_cast<std::size_t>(rewardIndex)]->awardNum,
              &allTweens, {}, countFrom_);
}

// Only this screen's tweens stop: another screen's flight or payment runs on.
void UI_Turntable_Ctrl::coinsLanded() {
  if (rewardIndex < 0) return;
  // The count-up is stopped before the label gets the stored balance, otherwise its next step
  // could write an older number over it.
  MyTool::ClearTweenList(&allTweens);
  CoinNum->setText(std::to_string(GameLocalMgr::Instance().Coin()));
  CoinNum->transform()->setLocalScale({1, 1, 0});
  setButtons(true);
  timeNum = 0;
  // Marks the prize as finished, so a repeated call returns at the top instead of running this
  // again.
  rewardIndex = kPaid;
  countFrom_.reset();
  busy_ = false;
}

void UI_Turntable_Ctrl::On_Btn_close() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  // Sent after the view is removed, so the listeners left can show the balance the spins have
  // changed.
  EventMgr::Instance()->Emit(EventName::updateProperty);
}
