// Tip motions by kind.
#include "screens/ui_tips_ctrl.hpp"

#include "engine/tween/tweens.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/tip_stack.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

// Shows a short message over another view and destroys itself when done. The kind chosen by the
// opener decides everything at start-up: a text kind waits and vanishes, while the others load a
// localised picture and raise it to a height set by the kind. The opener must set the kind after
// the tip is created and before start-up runs.
const char* UI_Tips_Ctrl::PictureKey(TipsEnum type) {
  switch (type) {
    case TipsEnum::getKey:
      return "Tips/eatKey";
    case TipsEnum::getCoin:
      return "Tips/eatCoin";
    case TipsEnum::getHp:
      return "Tips/eatResetBall";
    case TipsEnum::yesGet:
      return "Tips/shop_yesGet";
    case TipsEnum::noCoin:
      return "Tips/shop_noGet";
    case TipsEnum::textTips:
      break;
  }
  return nullptr;
}

bool UI_Tips_Ctrl::IsPickUp(TipsEnum type) {
  return type == TipsEnum::getKey || type == TipsEnum::getCoin || type == TipsEnum::getHp;
}

// An unknown kind takes the lower height too, so a new pick-up kind has to be added both here and
// in IsPickUp.
float UI_Tips_Ctrl::RiseTo(TipsEnum type) {
  switch (type) {
    case TipsEnum::getKey:
    case TipsEnum::getCoin:
    case TipsEnum::getHp:
      return 500;
    default:
      return 150;
  }
}

void UI_Tips_Ctrl::awake() {
  UI_ctrl::awake();
  TipsText = viewObject("TipsText")->getComponent<rr::Text>();
  TipsImg = viewObject("TipsImg")->getComponent<rr::UiImage>();
  // Nothing shows before start-up has chosen what: an image without its sprite draws a white box.
  viewObject("TipsText")->setActive(false);
  viewObject("TipsImg")->setActive(false);
}

namespace {
std::shared_ptr<rr::Sprite> pictureOf(UI_Tips_Ctrl::TipsEnum type) {
  const char* key = UI_Tips_Ctrl::PictureKey(type);
  if (!key) return nullptr;
  std::optional<std::string> value = LocalizationMgr::Instance()->GetValueByKey(key);
  return UI_ctrl::updateLanguage(value.value_or(""));
}
}  // namespace

void UI_Tips_Ctrl::PreparePickUpPictures() {
  // The returned sprites are dropped on purpose: the call is made for the loading it causes.
  for (TipsEnum type : {TipsEnum::getKey, TipsEnum::getCoin, TipsEnum::getHp}) pictureOf(type);
}

void UI_Tips_Ctrl::start() {
  rr::GameObject* text = viewObject("TipsText");
  rr::GameObject* img = viewObject("TipsImg");
  text->setActive(false);
  if (curType == TipsEnum::textTips) {
    text->setActive(true);
    img->setActive(false);
    // The delay is kept in allTweens, so disabling the tip early cancels it and the callback does
    // not run on a tip that is gone.
    MyTool::DelayToDo([this] { rr::destroy(gameObject()); }, kTextSeconds, &allTweens);
    return;
  }
  if (PictureKey(curType))
    if (rr::UiImage* image = TipsImg.get()) image->setSprite(pictureOf(curType));
  if (IsPickUp(curType)) TipStack::place(gameObject());
  // A picture that did not resolve would draw as a white box: it then stays unseen (the motion runs).
  if (rr::UiImage* image = TipsImg.get()) image->setEnabled(image->sprite() != nullptr);
  img->setActive(true);
  // Only the picture moves, in local coordinates, so the spot TipStack gave the tip's own object
  // is kept. The object is destroyed when the rise ends after 1 second.
  rr::Tween rise = rr::tween::moveLocalY(img->transform(), RiseTo(curType), kRiseSeconds);
  rise.onComplete([this] { rr::destroy(gameObject()); });
  allTweens.push_back(rise);
}

void UI_Tips_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

void MyGamemanager::ShowVedioRewardFailTip(rr::GameObject* parent) {
  auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", parent));
  tip->curType = UI_Tips_Ctrl::TipsEnum::textTips;
  // Start-up only switches the label on and never writes it, so the words must be put in here.
  if (rr::Text* text = tip->TipsText.get()) text->setText(MyGamemanager::VedioRewardFailText());
}
