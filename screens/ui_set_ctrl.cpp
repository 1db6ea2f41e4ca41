// Settings.
#include "screens/ui_set_ctrl.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/localized_image.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// Each switch handler flips its flag, stores it in the save record and calls updateProperty, which
// reads the record back, redraws the three switches and saves. awake fills the button refs that
// start and those redraws rely on. Opening the screen swaps one set of ad slots for the other and
// onDestroy swaps them back, so both places must walk the same two lists.
constexpr int kMenuSlots[] = {1, 2, 3};
constexpr int kOwnSlots[] = {4, 5, 6};
}  // namespace

void UI_Set_Ctrl::ResetText() {
  SetLocalizedImage(*this, "Image_Bg/SettingTips", "Set/SettingTips");
  SetLocalizedImage(*this, "Image_Bg/Text_Music", "Set/Text_Music");
  SetLocalizedImage(*this, "Image_Bg/Text_Sound", "Set/Text_Sound");
  SetLocalizedImage(*this, "Image_Bg/Text_Haptic", "Set/Text_Haptic");
}

void UI_Set_Ctrl::awake() {
  UI_ctrl::awake();
  Btn_music = viewObject("Image_Bg/Btn_music")->getComponent<rr::Button>();
  Btn_sound = viewObject("Image_Bg/Btn_sound")->getComponent<rr::Button>();
  Btn_haptic = viewObject("Image_Bg/Btn_haptic")->getComponent<rr::Button>();
  Btn_close = viewObject("Image_Bg/Btn_close")->getComponent<rr::Button>();
  add_button_listener("Image_Bg/Btn_music", [this] { On_Btn_music_click(); });
  add_button_listener("Image_Bg/Btn_sound", [this] { On_Btn_sound_click(); });
  add_button_listener("Image_Bg/Btn_haptic", [this] { On_Btn_haptic_click(); });
  add_button_listener("Image_Bg/Btn_close", [this] { On_Btn_close_click(); });
}

void UI_Set_Ctrl::start() {
  updateProperty();
  showAD();
}

// Nothing to hand back when the whole scene goes down.
void UI_Set_Ctrl::onDestroy() {
  // The bus may already be gone during teardown, so it is asked for only if it still exists. The
  // slots below are swapped back in either case.
  if (EventMgr::HasInstance()) EventMgr::Instance()->Emit(EventName::updateBanner);
  ScreensSdk& sdk = ScreensSdk::get();
  for (int location : kMenuSlots) sdk.showCustomAd(location);
  for (int location : kOwnSlots) sdk.hideCustomAd(location);
}

// The record wins over the members here: a handler must store its new flag before calling this, or
// the flag is overwritten with the old value.
void UI_Set_Ctrl::updateProperty() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  isMusic = save.isMusic();
  isSound = save.isSound();
  isShake = save.isShake();
  updateBtnState(Btn_music.get(), isMusic);
  updateBtnState(Btn_sound.get(), isSound);
  updateBtnState(Btn_haptic.get(), isShake);
  save.SaveToLocal();
}

// A missing button or a button without a "state" child is left alone, and a knob without an image
// still moves.
void UI_Set_Ctrl::updateBtnState(rr::Button* button, bool on) {
  if (!button) return;
  rr::Transform* knob = button->transform()->find("state");
  if (!knob) return;
  if (auto* image = knob->gameObject()->getComponent<rr::UiImage>())
    image->setSprite(updateSprite(on ? kSwitchOn : kSwitchOff));
  // On puts the knob at x = 70 and off at x = -70; y and z are set to 0 as well, so an offset
  // given to the knob in the layout is lost.
  knob->setLocalPosition({on ? kKnobTravel : -kKnobTravel, 0, 0});
}

void UI_Set_Ctrl::showAD() {
  ScreensSdk& sdk = ScreensSdk::get();
  if (sdk.getConfigBooleanValue("isInterstitial_Set", false)) sdk.showIntersititialAd(0);
  sdk.hideBannerAd();
  sdk.showBannerAd(7);
  // Only a RectTransform has an anchored position, so a background with another kind of transform
  // stays where it is.
  if (sdk.native_channel() == "oppo")
    if (auto* bg = dynamic_cast<rr::RectTransform*>(viewObject("Image_Bg")->transform()))
      bg->setAnchoredPosition({0, 250});
  for (int location : kMenuSlots) sdk.hideCustomAd(location);
  for (int location : kOwnSlots) sdk.showCustomAd(location);
}

void UI_Set_Ctrl::On_Btn_music_click() {
  isMusic = !isMusic;
  SoundMgr::Instance()->set_music_mute(isMusic);
  // The accessor returns a reference, so this assignment changes the record itself; updateProperty
  // then saves it.
  GameLocalMgr::Instance().isMusic() = isMusic;
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  updateProperty();
}

// The effect channels change before the click starts: silent on the way off, heard on the way on.
void UI_Set_Ctrl::On_Btn_sound_click() {
  isSound = !isSound;
  SoundMgr::Instance()->set_sound_mute(isSound);
  GameLocalMgr::Instance().isSound() = isSound;
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  updateProperty();
}

void UI_Set_Ctrl::On_Btn_haptic_click() {
  isShake = !isShake;
  GameLocalMgr::Instance().isShake() = isShake;
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  updateProperty();
}

void UI_Set_Ctrl::On_Btn_close_click() {
  SoundMgr::Instance()->play_sound(SoundName::uiClick, false);
  // The ad slots are not touched here, because onDestroy swaps them back however the screen ends.
  UIMgr::Instance()->RemoveUIView(gameObject()->name());
}
