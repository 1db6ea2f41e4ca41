// Shop.
#include "screens/ui_shop_ctrl.hpp"

#include <stdexcept>

#include "engine/log/format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "screens/shop_browsing.hpp"
#include "screens/skin_ownership.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// Two tabs share one set of buttons, and isBall decides which table, ownership list and position
// the helpers position(), lockList() and rowAt() work on. Browsing changes only the position and
// previews it through an event; the saved choice changes on select or on a successful unlock.
// updateCurMessage redraws the buttons for one row and has to run after each change of tab,
// position or ownership. On leaving, the saved items are sent out again where the browsed ones
// differ. start loads the tables and ownership lists before it opens the first tab, which reads
// them.
constexpr int kShopSlots[] = {7, 8, 9};

void click() { SoundMgr::Instance()->play_sound(SoundName::uiClick, false); }

void show(rr::Component* part, bool shown) {
  if (part) part->gameObject()->setActive(shown);
}

// A null parent gives null, so callers can pass a lookup result straight in and check once at the
// end.
rr::GameObject* child(rr::GameObject* parent, const char* name) {
  rr::Transform* found = parent ? parent->transform()->find(name) : nullptr;
  return found ? found->gameObject() : nullptr;
}
}  // namespace

// The ref can still resolve after destruction was requested, so that flag is checked too. The
// video callback relies on this to tell an open shop from one being closed.
UI_Shop_Ctrl* UI_Shop_Ctrl::OpenShop() {
  UI_Shop_Ctrl* shop = Instance.get();
  return shop && !shop->gameObject()->destroyRequested() ? shop : nullptr;
}

void UI_Shop_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Btn_ball/Image", "Shop/Btn_ball/Image");
  SetLocalizedImage(*this, "Btn_skyBox/Image", "Shop/Btn_skyBox/Image");
  SetLocalizedImage(*this, "Btn_videoGet/Video", "Shop/Btn_videoGet/Video");
  SetLocalizedImage(*this, "Root_isGet/NoGetTips", "Shop/Root_isGet/NoGetTips");
  SetLocalizedImage(*this, "Root_isGet/YesGetTips", "Shop/Root_isGet/YesGetTips");
}

void UI_Shop_Ctrl::awake() {
  UI_ctrl::awake();
  Instance = this;
  CoinNum = viewObject("Root_Coin/CoinNum")->getComponent<rr::Text>();
  Root_isGet = viewObject("Root_isGet");
  // The field and the listener use the same path, so they cannot end up on different buttons. The
  // handler is captured by value because the lambda outlives this call.
  auto bind = [this](rr::Ref<rr::Button>& field, const char* path, void (UI_Shop_Ctrl::*handler)()) {
    field = viewObject(path)->getComponent<rr::Button>();
    add_button_listener(path, [this, handler] { (this->*handler)(); });
  };
  bind(Btn_addCoin, "Btn_addCoin", &UI_Shop_Ctrl::On_Btn_addCoin);
  bind(Btn_return, "Btn_return", &UI_Shop_Ctrl::On_Btn_return);
  bind(Btn_ball, "Btn_ball", &UI_Shop_Ctrl::On_Btn_ball);
  bind(Btn_skyBox, "Btn_skyBox", &UI_Shop_Ctrl::On_Btn_skyBox);
  bind(Btn_last, "Btn_last", &UI_Shop_Ctrl::On_Btn_last);
  bind(Btn_next, "Btn_next", &UI_Shop_Ctrl::On_Btn_next);
  bind(Btn_select, "Btn_select", &UI_Shop_Ctrl::On_Btn_select);
  bind(Btn_coinGet, "Btn_coinGet", &UI_Shop_Ctrl::On_Btn_coinGet);
  bind(Btn_videoGet, "Btn_videoGet", &UI_Shop_Ctrl::On_Btn_videoGet);
  Text_turntable = viewObject("Text_turntable")->getComponent<rr::UiImage>();
  // onDestroy removes this listener with the same object and method pair; change both together.
  EventMgr::Instance()->AddListener(EventName::updateBanner,
                                    event_handler(this, &UI_Shop_Ctrl::updateBanner));
}

void UI_Shop_Ctrl::start() {
  Common::Instance().isNewProperty = false;
  ballConfig = GameConfigDataBase::GetConfigDatas<balls>();
  skyConfig = GameConfigDataBase::GetConfigDatas<skys>();
  // Each tab shows a row as soon as it opens, so an empty table would leave it without a valid
  // index. Failing here names the cause early.
  if (ballConfig.empty() || skyConfig.empty())
    throw std::runtime_error("the shop needs at least one row in each of the balls and skys tables");
  initBallAndSkyBoxArr();
  updateProperty();
  GameLocalMgr& save = GameLocalMgr::Instance();
  // Browsing starts from the saved items. Both positions must be set before On_Btn_ball, which
  // displays ballIndex at once.
  ballIndex = save.ballIndex();
  skyBoxIndex = save.skyboxIndex();
  // isBall starts false, so this call passes the handler's early return and sets up the ball tab.
  // It also plays the click sound.
  On_Btn_ball();
  showAD();
}

// Nothing to hand back when the whole scene goes down.
void UI_Shop_Ctrl::onDestroy() {
  if (EventMgr::HasInstance())
    EventMgr::Instance()->RemoveListener(EventName::updateBanner,
                                         event_handler(this, &UI_Shop_Ctrl::updateBanner));
  for (int location : kShopSlots) ScreensSdk::get().hideCustomAd(location);
}

// Entry i of a list belongs to row i of its table, so the tables must be loaded first and the
// lists rebuilt if the tables are loaded again.
void UI_Shop_Ctrl::initBallAndSkyBoxArr() {
  ballLockList = OwnedSkins(SkinKind::Ball, ballConfig.size());
  skyLockList = OwnedSkins(SkinKind::Sky, skyConfig.size());
}

void UI_Shop_Ctrl::updateProperty() {
  if (rr::Text* label = CoinNum.get()) label->setText(std::to_string(GameLocalMgr::Instance().Coin()));
}

void UI_Shop_Ctrl::updateBanner(const std::string&, const EventData&) {}

void UI_Shop_Ctrl::showAD() {
  ScreensSdk& sdk = ScreensSdk::get();
  if (sdk.getConfigBooleanValue("isInterstitial_Shop", false)) sdk.showIntersititialAd(0);
  sdk.hideBannerAd();
  sdk.showBannerAd(3);
  for (int location : kShopSlots) sdk.showCustomAd(location);
}

// Positions start from saved values, which may not fit the current table. With 10 rows, 0 to 9
// pass, while -1 and 10 throw.
const UnlockableConfigRow& UI_Shop_Ctrl::rowAt(int index) const {
  int count = rowCount();
  if (index < 0 || index >= count)
    throw std::out_of_range(rr::format("the shop has no {} row {} (the table has {} rows)",
                                       isBall ? "balls" : "skys", index, count));
  // The cast gives both branches the common base type, without which the conditional expression
  // would not compile.
  return isBall ? static_cast<const UnlockableConfigRow&>(*ballConfig[static_cast<std::size_t>(index)])
                : *skyConfig[static_cast<std::size_t>(index)];
}

int UI_Shop_Ctrl::rowCount() const { return static_cast<int>(isBall ? ballConfig.size() : skyConfig.size()); }

// All four controls are hidden first and one is then chosen: select for an owned row, otherwise
// coins, video or the text picture by unlock type. Without the reset, the previous row's control
// would stay visible.
void UI_Shop_Ctrl::updateCurMessage(int index) {
  show(Btn_select.get(), false);
  show(Btn_coinGet.get(), false);
  show(Btn_videoGet.get(), false);
  show(Text_turntable.get(), false);
  int selected = SelectedSkin(isBall ? SkinKind::Ball : SkinKind::Sky);
  const UnlockableConfigRow& row = rowAt(index);
  rr::GameObject* noGet = child(Root_isGet.get(), "NoGetTips");
  rr::GameObject* yesGet = child(Root_isGet.get(), "YesGetTips");
  // Indexing the list is unchecked; rowAt above has already thrown for an index outside the table,
  // and the list was built with the table's size.
  bool owned = lockList()[static_cast<std::size_t>(index)];
  if (noGet) noGet->setActive(!owned);
  if (yesGet) yesGet->setActive(owned);
  if (owned) {
    show(Btn_select.get(), true);
    // The item already in use keeps its button visible but disabled, with the "On" picture in
    // place of the "Off" one.
    Btn_select->setInteractable(index != selected);
    rr::GameObject* image = child(Btn_select->gameObject(), "Image");
    SetLocalizedImage(*this, image ? image->getComponent<rr::UiImage>() : nullptr,
                      index == selected ? "Shop/Btn_selectOn/Image" : "Shop/Btn_selectOff/Image");
    return;
  }
  switch (row.unlock_type) {
    case 0:
      show(Btn_coinGet.get(), true);
      if (rr::GameObject* price = child(Btn_coinGet->gameObject(), "price"))
        if (auto* label = price->getComponent<rr::Text>()) label->setText(std::to_string(row.unlock_price));
      break;
    case 1:
      show(Btn_videoGet.get(), true);
      break;
    // Type 2 gets its own picture and every other remaining value gets the box picture, so a new
    // unlock type would show as a box until it has a case here.
    default:
      show(Text_turntable.get(), true);
      SetLocalizedImage(*this, Text_turntable.get(),
                        row.unlock_type == 2 ? "Shop/Text_turntable" : "Shop/Text_turntable_Box");
  }
}

// This sends the row as an int, whereas opening or closing a tab sends a string under the same
// event name; listeners have to tell the two apart.
void UI_Shop_Ctrl::preview(int index) {
  EventMgr::Instance()->Emit(isBall ? EventName::updateBall : EventName::updateSkyBox, index);
}

void UI_Shop_Ctrl::On_Btn_ball() {
  // Pressing the open tab again does nothing, not even a sound.
  if (isBall) return;
  // The flag must change before updateCurMessage, which picks its table and list by it.
  isBall = true;
  click();
  updateCurMessage(ballIndex);
  EventMgr::Instance()->Emit(EventName::updateBall, std::string(EventName::value_OpenBall));
  if (auto* image = Btn_ball->gameObject()->getComponent<rr::UiImage>())
    image->setSprite(updateSprite(kSelectOn));
  if (auto* image = Btn_skyBox->gameObject()->getComponent<rr::UiImage>())
    image->setSprite(updateSprite(kSelectOff));
}

void UI_Shop_Ctrl::On_Btn_skyBox() {
  if (!isBall) return;
  isBall = false;
  click();
  // Each tab keeps its own position, so switching back and forth returns to the row last browsed
  // there.
  updateCurMessage(skyBoxIndex);
  EventMgr::Instance()->Emit(EventName::updateSkyBox, std::string(EventName::value_OpenSky));
  if (auto* image = Btn_ball->gameObject()->getComponent<rr::UiImage>())
    image->setSprite(updateSprite(kSelectOff));
  if (auto* image = Btn_skyBox->gameObject()->getComponent<rr::UiImage>())
    image->setSprite(updateSprite(kSelectOn));
}

void UI_Shop_Ctrl::On_Btn_next() {
  click();
  // position() returns a reference, so the new index lands in ballIndex or skyBoxIndex, whichever
  // tab is open.
  position() = ShopNextIndex(position(), rowCount(), isBall);
  preview(position());
  updateCurMessage(position());
}

void UI_Shop_Ctrl::On_Btn_last() {
  click();
  position() = ShopLastIndex(position(), rowCount(), isBall);
  preview(position());
  updateCurMessage(position());
}

void UI_Shop_Ctrl::On_Btn_select() {
  click();
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (isBall) {
    // Choosing a ball ends a running trial; choosing a sky leaves it on.
    Common::Instance().isSkinTrial = false;
    save.ballIndex() = ballIndex;
  } else {
    save.skyboxIndex() = skyBoxIndex;
  }
  updateCurMessage(position());
  save.SaveToLocal();
}

void UI_Shop_Ctrl::showTip(int kind) {
  auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", gameObject()));
  // The tip reads its kind in start, so it has to be set right after the tip is created.
  if (tip) tip->curType = static_cast<UI_Tips_Ctrl::TipsEnum>(kind);
}

void UI_Shop_Ctrl::On_Btn_coinGet() {
  click();
  int index = position();
  int price = rowAt(index).unlock_price;
  // The ownership list is passed along because updateCurMessage reads it afterwards: the row shows
  // as owned only once its entry is set. On failure the row stays as it was and only the tip
  // appears.
  if (!StoreSkinUnlock(isBall ? SkinKind::Ball : SkinKind::Sky, index, price, true, lockList())) {
    showTip(static_cast<int>(UI_Tips_Ctrl::TipsEnum::noCoin));
    return;
  }
  updateCurMessage(index);
  updateProperty();
  showTip(static_cast<int>(UI_Tips_Ctrl::TipsEnum::yesGet));
}

// The item is the one shown when the video was asked for. A video that ends after the player left
// still unlocks it (it was earned), but the choice stays as the player left it.
void UI_Shop_Ctrl::On_Btn_videoGet() {
  rr::Ref<UI_Shop_Ctrl> self = this;
  // Kind, index and row count are copied now, since the player can browse, switch tabs or close
  // the shop while the video plays.
  SkinKind kind = isBall ? SkinKind::Ball : SkinKind::Sky;
  int index = position();
  std::size_t rows = static_cast<std::size_t>(rowCount());
  ScreensSdk::get().showReardVideoAd(
      [self, kind, index, rows] {
        // A shop opened since then does not count: the reward goes to the screen that asked, or
        // straight to storage.
        UI_Shop_Ctrl* shop = OpenShop() == self.get() ? self.get() : nullptr;
        if (!shop) {
          std::vector<bool> owned = OwnedSkins(kind, rows);
          StoreSkinUnlock(kind, index, 0, false, owned);
          return;
        }
        click();
        bool ball = kind == SkinKind::Ball;
        // The list is picked by the captured kind, not by lockList(), which follows the tab open
        // now.
        StoreSkinUnlock(kind, index, 0, true, ball ? shop->ballLockList : shop->skyLockList);
        // If the player asked for ball 4 and has moved on to ball 5, ball 4 is unlocked but the
        // buttons keep describing ball 5.
        if (shop->isBall == ball && shop->position() == index) shop->updateCurMessage(index);
      },
      [self](const std::string&) {
        if (UI_Shop_Ctrl* shop = self.get()) MyGamemanager::ShowVedioRewardFailTip(shop->gameObject());
      });
}

void UI_Shop_Ctrl::On_Btn_addCoin() {
  click();
  UIMgr::Instance()->ShowUIView("UI_AddCoin");
}

void UI_Shop_Ctrl::On_Btn_return() {
  click();
  GameLocalMgr& save = GameLocalMgr::Instance();
  EventMgr& bus = *EventMgr::Instance();
  // Undoes a preview that was not selected: with ball 2 saved and ball 5 on show, 2 is sent; if
  // they match, nothing needs restoring. The close events go out for both tabs, whichever is open.
  if (save.ballIndex() != ballIndex) bus.Emit(EventName::updateBall, save.ballIndex());
  bus.Emit(EventName::updateBall, std::string(EventName::value_CloseBall));
  if (save.skyboxIndex() != skyBoxIndex) bus.Emit(EventName::updateSkyBox, save.skyboxIndex());
  bus.Emit(EventName::updateSkyBox, std::string(EventName::value_CloseSky));
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
  UIMgr::Instance()->ShowUIView("UI_Main");
}
