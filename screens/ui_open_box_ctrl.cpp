// Chest screen: the prizes, the highlight, opening, the count-up at the end of a set, the key video.
#include "screens/ui_open_box_ctrl.hpp"

#include <cmath>
#include <random>

#include "engine/core/random_seed.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/chinese_texts.hpp"
#include "screens/key_icons.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/skin_ownership.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// Runs a chest visit on two running totals, the keys spent and the coins won, which stay in memory
// until a set is paid. A tap takes a key and starts a shake, then the prize grows, and the third
// finished reveal starts the count-up. That ends in paySet, which saves both totals together. A
// video then reopens the remaining chests for a second set. The animations chain through
// completion callbacks and sit in allTweens, so clearing the list stops whatever is under way.
constexpr int kChestBallUnlock = 3;  // `unlock_type` of the ball found in a chest
// Coin prizes from this amount up turn red once revealed.
constexpr int kRedFrom = 200;
constexpr float kPulse = 0.2f;
constexpr float kOpen = 0.5f;

// Seeded once on first use; later draws continue the same sequence.
std::mt19937& random() {
  static std::mt19937 generator{rr::randomSeed()};
  return generator;
}
// Both ends are included, so uniform(0, 8) can return 0 and 8.
int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random()); }

// Returns null when the prize or its "Coin/num" node is absent, so callers test the result.
rr::Text* prizeLabel(rr::Transform* prize) {
  rr::Transform* num = prize ? prize->find("Coin/num") : nullptr;
  return num ? num->gameObject()->getComponent<rr::Text>() : nullptr;
}

void showChild(rr::Transform* parent, const char* name, bool shown) {
  if (rr::Transform* child = parent ? parent->find(name) : nullptr) child->gameObject()->setActive(shown);
}
}  // namespace

void UI_OpenBox_Ctrl::ResetText() {
  SetLocalizedImage(*this, "TipsRoot/tips", "OpenBox/TipsRoot/tips");
  SetLocalizedImage(*this, "BoxBg/Root_title/bigAwardTips", "OpenBox/bigAwardTips");
  SetLocalizedImage(*this, "Btn_VideoGet/videoTips", "OpenBox/Btn_VideoGet");
  SetLocalizedImage(*this, "Btn_close/Image", "OpenBox/Btn_close/Image");
}

void UI_OpenBox_Ctrl::awake() {
  UI_ctrl::awake();
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  iconBall = viewObject("BoxBg/Root_title/bigAwardIcon")->getComponent<rr::UiImage>();
  Root_box = viewObject("BoxBg/Root_box");
  Root_award = viewObject("BoxBg/Root_award");
  Root_Key = viewObject("BoxBg/Root_Key");
  Btn_VideoGet = viewObject("Btn_VideoGet")->getComponent<rr::Button>();
  Btn_close = viewObject("Btn_close")->getComponent<rr::Button>();
  Text_gaiLv = viewObject("Text_gaiLv")->getComponent<rr::Text>();
  Text_gaiLv->gameObject()->setActive(ShowsChineseOnlyTexts());
  add_button_listener("Btn_VideoGet", [this] { On_Btn_VideoGet(); });
  add_button_listener("Btn_close", [this] { On_Btn_close(); });
}

void UI_OpenBox_Ctrl::start() {
  // The loop stops at the smaller of nine and the actual child count. Each handler captures its
  // own i, which is also the index into boxArr, awardArr and the prizes.
  for (int i = 0; i < kChests && i < Root_box->transform()->childCount(); ++i)
    add_button_listener("BoxBg/Root_box/" + chest(i)->gameObject()->name(),
                        [this, i] { On_boxItem_Click(i); });
  // Both buttons stay hidden until a set has been opened; updatePanel or paySet brings them back.
  Btn_VideoGet->gameObject()->setActive(false);
  Btn_close->gameObject()->setActive(false);
  updateAward();
  updateMultiple();
  updateProperty();
  ScreensSdk& sdk = ScreensSdk::get();
  sdk.hideBannerAd();
  sdk.showBannerAd(4);
  if (sdk.getConfigBooleanValue("isInterstitial_Box", false)) sdk.showIntersititialAd(0);
  SetText_gaiLv();
}

void UI_OpenBox_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

// Chests and prizes are paired by child order: chest i hides prize i, so both roots must keep the
// same order.
rr::Transform* UI_OpenBox_Ctrl::chest(int i) const { return Root_box->transform()->child(i); }
rr::Transform* UI_OpenBox_Ctrl::prize(int i) const { return Root_award->transform()->child(i); }

void UI_OpenBox_Ctrl::updateAward() {
  ballConfig = GameConfigDataBase::GetConfigDatas<balls>();
  std::vector<bool> owned = OwnedSkins(SkinKind::Ball, ballConfig.size());
  // Starts as true so that a table without a chest ball gives nine coin prizes. If several rows
  // match, the last one decides.
  bool ballOwned = true;
  for (std::size_t row = 0; row < ballConfig.size(); ++row)
    if (ballConfig[row]->unlock_type == kChestBallUnlock) {
      configIndex = static_cast<int>(row);
      ballOwned = owned[row];
    }
  if (ballOwned) {
    awardballIndex = kNoBall;
  } else {
    awardballIndex = uniform(0, kChests - 1);
    Debugger::Log("当前还没获得，宝箱下标--" + std::to_string(awardballIndex));
  }
  for (int i = 0; i < kChests; ++i) {
    rr::Transform* node = prize(i);
    if (i == awardballIndex) {
      // A zero here lets the tap handler add awardArr[i] without treating the ball as a special
      // case.
      awardArr[i] = 0;
      showChild(node, "Coin", false);
      showChild(node, "Icon", true);
    } else {
      awardArr[i] = 10 * uniform(1, 29);
      showChild(node, "Icon", false);
      showChild(node, "Coin", true);
      if (rr::Text* label = prizeLabel(node)) label->setText(std::to_string(awardArr[i]));
    }
  }
}

// Shows the stored coins only; winnings of the current set wait in outCoin until the count-up.
void UI_OpenBox_Ctrl::updateProperty() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  CoinNum->setText(std::to_string(save.Coin()));
  ShowKeyIcons(*this, Root_Key.get(), save.Key(), kKeyIconOn, kKeyIconOff);
}

int UI_OpenBox_Ctrl::OddsPercent(int closed) {
  if (closed <= 0) return 0;
  // Two decimals, half away from zero, read back, times 100: the nearest whole percent.
  return static_cast<int>(std::lround(100.0 / closed));
}

std::string UI_OpenBox_Ctrl::OddsLine(int closed) {
  return "每个宝箱的中奖概率都是" + std::to_string(OddsPercent(closed)) + "%";
}

void UI_OpenBox_Ctrl::SetText_gaiLv() {
  int closed = 0;
  for (bool open : boxArr) closed += open ? 0 : 1;
  Text_gaiLv->setText(OddsLine(closed));
}

// Each pass pulses one closed chest for 0.4 seconds, and the end of its shrink calls this again
// for the next. The chain ends by itself once openNum reaches kSet, and the video handler starts
// it anew.
void UI_OpenBox_Ctrl::updateMultiple() {
  if (openNum >= kSet) return;
  // Skips opened chests and wraps around: from 7 with 7 and 8 open it lands on 0. The limit on
  // tries ends the search when all nine are open.
  for (int tries = 0; tries < kChests && boxArr[boxIndex]; ++tries) boxIndex = (boxIndex + 1) % kChests;
  if (boxArr[boxIndex]) return;
  itemBox = chest(boxIndex)->gameObject();
  rr::Transform* node = itemBox->transform();
  rr::Tween grow = rr::tween::scaleLocal(node, maxScale, kPulse);
  grow.setEase(rr::Ease::Flash);
  grow.onComplete([this, node] {
    rr::Tween shrink = rr::tween::scaleLocal(node, minScale, kPulse);
    shrink.setEase(rr::Ease::Flash);
    shrink.onComplete([this] {
      boxIndex = (boxIndex + 1) % kChests;
      updateMultiple();
    });
    allTweens.push_back(shrink);
  });
  allTweens.push_back(grow);
}

void UI_OpenBox_Ctrl::On_boxItem_Click(int i) {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  GameLocalMgr& save = GameLocalMgr::Instance();
  // Without a key there is nothing to open a chest with (reached only from tests and QA).
  if (openNum >= kSet || i < 0 || i >= kChests || boxArr[i] || save.Key() <= 0) return;
  save.Key() -= 1;
  ++unsavedKeys_;
  // Marked before the animation starts, so a second tap on the same chest during its shake is
  // refused. The odds line below also counts from this array.
  boxArr[i] = true;
  SetText_gaiLv();
  outCoin += awardArr[i];
  if (i == awardballIndex) getArard();
  updateProperty();
  // openNum goes back to zero for the second set, while outOpenNum counts on to kVisit.
  ++openNum;
  ++outOpenNum;
  rr::Transform* box = chest(i);
  rr::ShakeOptions shake;
  shake.strength = {10, 10, 0};
  shake.vibrato = 10;
  shake.randomness = 180;
  shake.snapping = false;
  shake.fadeOut = true;
  rr::Tween jolt = rr::tween::shakePosition(box, kOpen, shake);
  // The opened chest fades while its prize grows, so revealed runs about a second after the tap:
  // 0.5 for the shake and 0.5 for the growth.
  jolt.onComplete([this, i, box] {
    if (auto* image = box->gameObject()->getComponent<rr::UiImage>()) {
      image->setSprite(updateSprite(kBoxOpen));
      rr::Tween fade = rr::tween::to<float>([image] { return image->color().a; },
                                            [image](const float& a) {
                                              rr::Color c = image->color();
                                              c.a = a;
                                              image->setColor(c);
                                            },
                                            0.f, kOpen);
      fade.setTarget(image);
      allTweens.push_back(fade);
    }
    SoundMgr::Instance()->play_sound(SoundName::getSmallAward, false);
    rr::Tween show = rr::tween::scaleLocal(prize(i), rr::Vector3{1, 1, 0}, kOpen);
    show.onComplete([this] { revealed(); });
    allTweens.push_back(show);
  });
  allTweens.push_back(jolt);
}

// The ball is stored at once; the keys of this set stay out of that write, so that storage never
// holds keys spent on chests whose coins it does not hold yet.
void UI_OpenBox_Ctrl::getArard() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  std::vector<bool> owned = OwnedSkins(SkinKind::Ball, ballConfig.size());
  // If the ball is in the second chest and the visit began with 3 keys, memory holds 1 and
  // unsavedKeys_ is 2. The write then sees 3, and memory returns to 1 afterwards.
  save.Key() += unsavedKeys_;
  StoreSkinUnlock(SkinKind::Ball, configIndex, 0, false, owned);
  save.Key() -= unsavedKeys_;
  // The main menu reads this flag to show the badge on its skin button.
  Common::Instance().isNewProperty = true;
}

void UI_OpenBox_Ctrl::revealed() {
  const rr::Color red{1, 0, 0, 1};
  // Repaints every opened coin prize on each reveal; setting the same colour again changes
  // nothing.
  for (int i = 0; i < kChests; ++i)
    if (boxArr[i] && i != awardballIndex && awardArr[i] >= kRedFrom)
      if (rr::Text* label = prizeLabel(prize(i))) label->setColor(red);
  // The set ends when its last chest is shown, however quickly the three were tapped: one count-up.
  if (++revealedInSet_ == kSet) updatePanel();
}

void UI_OpenBox_Ctrl::updatePanel() {
  GoldTween();
  // After the sixth chest the close button appears at once, during the count-up. After the third,
  // both buttons wait for paySet and the remaining chests are locked.
  if (outOpenNum >= kVisit) {
    Btn_VideoGet->gameObject()->setActive(false);
    Btn_close->gameObject()->setActive(true);
    return;
  }
  setClosedChestsClickable(false);
}

void UI_OpenBox_Ctrl::setClosedChestsClickable(bool on) {
  for (int i = 0; i < kChests; ++i) {
    if (boxArr[i]) continue;
    rr::Transform* box = chest(i);
    rr::tween::kill(box);  // a highlight still under way would leave it large
    box->setLocalScale(minScale);
    if (auto* button = box->gameObject()->getComponent<rr::Button>()) button->setInteractable(on);
  }
}

// Each round takes 0.2 seconds and adds a fifth of the set's coins to the display. With 1000
// stored and 300 won it shows 1060, 1120, 1180, 1240 and 1300, then paySet runs.
void UI_OpenBox_Ctrl::GoldTween() {
  rr::Transform* node = CoinNum->transform();
  rr::Tween swell = rr::tween::scaleLocal(node, rr::Vector3{1.1f, 1.1f, 0}, 0.1f);
  swell.onComplete([this, node] {
    timeNum += 0.2f;
    // Only the label moves here; the stored coins stay unchanged until paySet, so each round
    // starts from the same base.
    float shown = timeNum * static_cast<float>(outCoin) + static_cast<float>(GameLocalMgr::Instance().Coin());
    CoinNum->setText(std::to_string(static_cast<long long>(std::floor(shown))));
    rr::Tween back = rr::tween::scaleLocal(node, rr::Vector3{1, 1, 0}, 0.1f);
    back.onComplete([this] {
      if (timeNum < 1)
        GoldTween();
      else
        paySet();
    });
    allTweens.push_back(back);
  });
  allTweens.push_back(swell);
}

void UI_OpenBox_Ctrl::paySet() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.Coin() += outCoin;
  save.SaveToLocal();
  // Zero marks the set as paid, which keeps On_Btn_close from paying it again.
  unsavedKeys_ = 0;
  CoinNum->setText(std::to_string(save.Coin()));
  // Both counters must be cleared here, or the next set would count up from the old total and pay
  // these coins twice.
  outCoin = 0;
  timeNum = 0;
  if (outOpenNum < kVisit) {
    Btn_VideoGet->gameObject()->setActive(true);
    Btn_close->gameObject()->setActive(true);
  }
}

// Three keys were earned by the video: they are stored even when the screen has gone meanwhile.
void UI_OpenBox_Ctrl::On_Btn_VideoGet() {
  rr::Ref<UI_OpenBox_Ctrl> self = this;
  ScreensSdk::get().showReardVideoAd(
      [self] {
        GameLocalMgr& save = GameLocalMgr::Instance();
        save.Key() += 3;
        save.SaveToLocal();
        UI_OpenBox_Ctrl* screen = self.get();
        // The Ref may still resolve while the screen is already due for destruction, so both cases
        // are tested before touching it.
        if (!screen || screen->gameObject()->destroyRequested()) return;
        if (screen->openNum < kSet || screen->outOpenNum >= kVisit) return;  // not between the sets
        SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
        // Must come before updateMultiple: it kills tweens on the closed chests and would stop a
        // highlight that had just started.
        screen->setClosedChestsClickable(true);
        // updateMultiple returns at once while openNum is still kSet, so the reset comes first.
        // boxArr keeps its marks, which leaves six chests for the second set.
        screen->openNum = 0;
        screen->revealedInSet_ = 0;
        screen->updateProperty();
        screen->updateMultiple();
        screen->Btn_VideoGet->gameObject()->setActive(false);
        screen->Btn_close->gameObject()->setActive(false);
      },
      [self](const std::string&) {
        if (UI_OpenBox_Ctrl* screen = self.get()) MyGamemanager::ShowVedioRewardFailTip(screen->gameObject());
      });
}

// After the last set the close button shows while the coins still count up: leaving then pays the set
// at once, so that its coins are not lost while its keys are spent.
void UI_OpenBox_Ctrl::On_Btn_close() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  if (unsavedKeys_ > 0) {
    // Stops the count-up before paying; a round still running would otherwise go on and reach
    // paySet a second time.
    MyTool::ClearTweenList(&allTweens);
    paySet();
  }
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  UIMgr::Instance()->ShowUIView("UI_GameWin");
}
