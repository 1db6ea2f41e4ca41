// The settings screen over its shipped template: switches saved and applied at once (music muted at
// once, the click silent on the way off and heard on the way on), the knob's side and sprite, and the
// template ads moved to the screen's slots while it is open.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "screens/ui_set_ctrl.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

class SettingsTest : public ScreenTest {
 protected:
  SettingsTest() { events.listen(EventName::updateBanner); }
  UI_Set_Ctrl* open() {
    auto* set = show<UI_Set_Ctrl>("UI_Set");
    engine.runFrames(1);
    return set;
  }
  // The knob of a switch: its sprite and local x.
  std::pair<std::string, float> knob(rr::Button* button) {
    rr::Transform* state = button->transform()->find("state");
    auto& sprite = state->gameObject()->getComponent<rr::UiImage>()->sprite();
    return {sprite ? sprite->name() : "<none>", state->localPosition().x};
  }
  // The effect channel the click went to, or null when no click sounds.
  rr::AudioSource* clickChannel() {
    for (auto& source : SoundMgr::Instance()->sounds)
      if (source && source->isPlaying() && source->clip() &&
          source->clip()->name().find(SoundName::uiClick) != std::string::npos)
        return source.get();
    return nullptr;
  }
  static std::pair<std::string, float> on() { return {UI_Set_Ctrl::kSwitchOn, 70.f}; }
  static std::pair<std::string, float> off() { return {UI_Set_Ctrl::kSwitchOff, -70.f}; }
  // Past the same-clip gate, so the next click may start.
  void quiet() { seconds(0.5); }
  EventLog events;
};

TEST_F(SettingsTest, OpensWithTheSavedSwitchesAndWritesThem) {
  save().isMusic = false;
  save().isSound = true;
  save().isShake = false;
  auto* set = open();
  EXPECT_EQ(knob(set->Btn_music.get()), off());
  EXPECT_EQ(knob(set->Btn_sound.get()), on());
  EXPECT_EQ(knob(set->Btn_haptic.get()), off());
  EXPECT_FALSE(stored().isMusic);
  EXPECT_FALSE(stored().isShake);
}

TEST_F(SettingsTest, MusicOffMutesAtOnceAndIsStored) {
  auto* set = open();
  SoundMgr::Instance()->play_music(SoundName::BgMusic, true);
  ASSERT_FALSE(SoundMgr::Instance()->music->mute());
  set->Btn_music->press();
  EXPECT_TRUE(SoundMgr::Instance()->music->mute());
  EXPECT_FALSE(save().isMusic);
  EXPECT_FALSE(stored().isMusic);
  EXPECT_EQ(knob(set->Btn_music.get()).second, -70.f);
  ASSERT_NE(clickChannel(), nullptr);
  EXPECT_FALSE(clickChannel()->mute());  // effects are another switch
  quiet();
  set->Btn_music->press();
  EXPECT_FALSE(SoundMgr::Instance()->music->mute());
  EXPECT_TRUE(stored().isMusic);
}

TEST_F(SettingsTest, TheClickIsSilentOnTheWayOffAndHeardOnTheWayOn) {
  auto* set = open();
  set->Btn_sound->press();
  ASSERT_NE(clickChannel(), nullptr);
  EXPECT_TRUE(clickChannel()->mute());
  EXPECT_FALSE(stored().isSound);
  quiet();
  set->Btn_sound->press();
  ASSERT_NE(clickChannel(), nullptr);
  EXPECT_FALSE(clickChannel()->mute());
  EXPECT_TRUE(stored().isSound);
}

TEST_F(SettingsTest, VibrationOnlyFlipsItsSwitch) {
  auto* set = open();
  set->Btn_haptic->press();
  EXPECT_FALSE(stored().isShake);
  EXPECT_TRUE(stored().isMusic);
  EXPECT_TRUE(stored().isSound);
  EXPECT_EQ(knob(set->Btn_haptic.get()), off());
}

TEST_F(SettingsTest, TemplateAdsMoveToTheScreensSlotsAndBackOnClose) {
  sdk->config["isInterstitial_Set"] = true;
  auto* set = open();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"showIntersititialAd 0", "hideBannerAd", "showBannerAd 7",
                                                  "hideCustomAd 1", "hideCustomAd 2", "hideCustomAd 3",
                                                  "showCustomAd 4", "showCustomAd 5", "showCustomAd 6"}));
  sdk->calls.clear();
  set->Btn_close->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Set"));
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"showCustomAd 1", "showCustomAd 2", "showCustomAd 3",
                                                  "hideCustomAd 4", "hideCustomAd 5", "hideCustomAd 6"}));
  EXPECT_EQ(events.count(EventName::updateBanner), 1);
}

TEST_F(SettingsTest, OppoLiftsThePanel) {
  // Other channels leave the panel where the screen's layout puts it (as without a channel).
  float unlifted = 0;
  for (const char* channel : {"", "oppo", "vivo"}) {
    sdk->channel = channel;
    auto* set = open();
    engine.runFrames(1);
    auto* bg = dynamic_cast<rr::RectTransform*>(set->viewObject("Image_Bg")->transform());
    if (*channel == 0)
      unlifted = bg->anchoredPosition().y;
    else
      EXPECT_EQ(bg->anchoredPosition().y, std::string(channel) == "oppo" ? 250.f : unlifted) << channel;
    UIMgr::Instance()->RemoveUIView("UI_Set");
    engine.runFrames(1);
  }
  EXPECT_NE(unlifted, 250.f);
}

}  // namespace
