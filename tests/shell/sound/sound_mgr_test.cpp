// Sound manager on the null back end with frames of 1/60 s: the same-clip gate, the eight channels,
// music, mute switches, and failures to start.
#include "shell/sound/sound_mgr.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/engine/audio/wav_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Each test gets its own data folder, engine and default settings. The constructor body runs once
// both members exist and writes the clips before any test asks for the manager.
class SoundMgrTest : public ::testing::Test {
 protected:
  SoundMgrTest() {
    rr::registerAudioTypes();
    std::filesystem::create_directories(data_ / "AudioClip");
    // The settings singleton outlives a test, so it is reset on the way in and again in the
    // destructor; a switch turned off in one test can't reach the next.
    GameLocalMgr::ResetState();
    GameLocalMgr::Instance()._SaveData.SetDefult();
    clip(SoundName::eatCoin, 1.0);
    clip(SoundName::BgMusic, 2.0);
    // Nine clips for eight channels, each under its own name because the gate works per clip name.
    for (int i = 0; i < 9; ++i) clip("loop" + std::to_string(i), 0.5);
  }
  ~SoundMgrTest() override { GameLocalMgr::ResetState(); }

  void clip(const std::string& name, double seconds) {
    std::ofstream(data_ / "AudioClip" / (name + ".wav"), std::ios::binary) << rr::test::wavBytes(seconds);
  }
  SoundMgr* mgr() { return SoundMgr::Instance(); }

  rr::test::TempDir data_;
  // Must stay declared after data_: members are built in order, and the lambda reads data_.path()
  // for the data root.
  rr::Engine engine_{[this] {
    rr::EngineOptions options;
    options.dataRoot = data_.path();
    return options;
  }()};
};

TEST_F(SoundMgrTest, SameClipIsGatedForAFifthOfASecondOfRealTime) {
  EXPECT_EQ(mgr()->play_sound(SoundName::eatCoin, false), 0);
  engine_.runFrames(6);  // 0.1 s
  EXPECT_EQ(mgr()->play_sound(SoundName::eatCoin, false), -1);
  // Had the refusal at 0.1 s moved the gate, only 0.15 s would have passed here and the next call
  // would return -1.
  engine_.runFrames(9);  // 0.25 s after the first: the refused request did not move the gate
  // Channel 1, because the 1 s clip is still playing on channel 0.
  EXPECT_EQ(mgr()->play_sound(SoundName::eatCoin, false), 1);
  // Pausing the game does not stop real time.
  engine_.time().timeScale = 0;
  // 13 frames are about 0.217 s, just past the gate, while channels 0 and 1 are still busy.
  engine_.runFrames(13);
  EXPECT_EQ(mgr()->play_sound(SoundName::eatCoin, false), 2);
}

TEST_F(SoundMgrTest, NinthLoopingEffectIsRefusedAndAStoppedChannelIsReused) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(mgr()->play_sound("loop" + std::to_string(i), true), i);
  EXPECT_EQ(mgr()->play_sound("loop8", true), -1);
  // 2 s is four lengths of the 0.5 s clips, so only looping keeps them playing.
  engine_.runFrames(120);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(mgr()->sounds[i]->isPlaying()) << i;
  mgr()->stop_sound(5);
  EXPECT_EQ(mgr()->sounds[5]->clip(), nullptr);
  // Channel 5 is the only free one, so getting it shows that stopping released it.
  EXPECT_EQ(mgr()->play_sound("loop8", true), 5);
  mgr()->stop_all_sounds();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(mgr()->sounds[i]->isPlaying()) << i;
}

TEST_F(SoundMgrTest, ChannelNumbersOutsideTheBankAreIgnored) {
  EXPECT_EQ(mgr()->play_sound("loop0", true), 0);
  // One below the first channel, one past the last, and one far outside.
  for (int id : {-1, 8, 100}) {
    mgr()->stop_sound(id);
    mgr()->change_soundvolume(id, 0.1f);
  }
  EXPECT_TRUE(mgr()->sounds[0]->isPlaying());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(mgr()->sounds[i]->volume(), 1.0f);
  mgr()->change_soundvolume(0, 0.3f);
  mgr()->stop_sound(0);
  // Another clip than loop0, which the gate would still refuse because no frame has run since it
  // started.
  EXPECT_EQ(mgr()->play_sound("loop1", false), 0);
  EXPECT_EQ(mgr()->sounds[0]->volume(), 0.3f);  // the volume stays on the channel
}

TEST_F(SoundMgrTest, SwitchesMuteWithoutRefusingChannels) {
  // isSound() returns a reference, so this writes the setting itself; the effect channels follow
  // it and the music does not.
  GameLocalMgr::Instance().isSound() = false;
  EXPECT_TRUE(mgr()->music->mute() == false);
  for (const auto& source : mgr()->sounds) EXPECT_TRUE(source->mute());
  EXPECT_EQ(mgr()->play_sound(SoundName::eatCoin, false), 0);
  EXPECT_TRUE(mgr()->sounds[0]->isPlaying());
  // The argument means "on": true unmutes the effects, and false below mutes the music.
  mgr()->set_sound_mute(true);
  for (const auto& source : mgr()->sounds) EXPECT_FALSE(source->mute());
  mgr()->set_music_mute(false);
  EXPECT_TRUE(mgr()->music->mute());
  // Both getters report the switch and not the source's mute flag, so the silent music gives false
  // and the audible effects give true.
  EXPECT_FALSE(mgr()->musicMuted());
  EXPECT_TRUE(mgr()->soundMuted());
}

TEST_F(SoundMgrTest, MusicLoopsRestartsAndStops) {
  mgr()->play_music(SoundName::BgMusic, true);
  // 5 s, two and a half lengths of the 2 s clip.
  engine_.runFrames(300);
  EXPECT_TRUE(mgr()->music->isPlaying());
  EXPECT_TRUE(mgr()->music->loop());
  mgr()->play_music(SoundName::BgMusic, false);
  // About 1.83 s. Without a restart the clip would be 1 s in at the second call and would end
  // after 60 frames; ten more frames complete the 2 s.
  engine_.runFrames(110);
  EXPECT_TRUE(mgr()->music->isPlaying());  // restarted: 2 s from the second call
  engine_.runFrames(10);
  EXPECT_FALSE(mgr()->music->isPlaying());
  mgr()->play_music(SoundName::BgMusic, true);
  mgr()->stop_music();
  EXPECT_FALSE(mgr()->music->isPlaying());
  EXPECT_EQ(mgr()->music->clip(), nullptr);
}

// A request is timed even when no clip is found, so a missing name is held back by the gate like
// any other.
TEST_F(SoundMgrTest, MissingClipIsRefusedButStillGated) {
  EXPECT_EQ(mgr()->play_sound("no such clip", false), -1);
  EXPECT_TRUE(mgr()->_lastPlayTimes.contains("no such clip"));
  // Starts like a WAV file but stops after eight bytes, so loading fails on the content and not on
  // a missing file.
  std::ofstream(data_ / "AudioClip" / "broken.wav", std::ios::binary) << "RIFF....";
  rr::log::Capture log;
  EXPECT_EQ(mgr()->play_sound("broken", false), -1);
  EXPECT_TRUE(log.contains("broken"));
}

// The channel is assigned and keeps its clip, but an inactive object starts no playback.
TEST_F(SoundMgrTest, InactiveObjectGetsTheChannelWithoutPlaying) {
  SoundMgr* m = mgr();
  m->gameObject()->setActive(false);
  EXPECT_EQ(m->play_sound(SoundName::eatCoin, true), 0);
  EXPECT_NE(m->sounds[0]->clip(), nullptr);
  EXPECT_FALSE(m->sounds[0]->isPlaying());
}

// Fails only when a voice starts; the other calls do nothing, so the logged error can come from
// startVoice alone.
class FailingBackend : public rr::AudioBackend {
 public:
  std::string name() const override { return "failing"; }
  int startVoice(const rr::AudioClip&, bool, float) override { throw rr::AudioError("device lost"); }
  void stopVoice(int) override {}
  void setVoiceVolume(int, float) override {}
  void setVoiceLoop(int, bool) override {}
  bool voicePlaying(int) const override { return false; }
  int playingVoiceCount() const override { return 0; }
};

TEST_F(SoundMgrTest, FailureToStartIsLoggedAndTheChannelStillReturned) {
  SoundMgr* m = mgr();
  rr::AudioSystem::current().setBackend(std::make_unique<FailingBackend>());
  rr::log::Capture log;
  EXPECT_EQ(m->play_sound(SoundName::eatCoin, false), 0);
  EXPECT_TRUE(log.contains("FMOD Play Error: Pickup Coin Fane | device lost"));
}

// No frame runs between the calls, so the gate does not apply to one-shots, and busy channels are
// taken again: the ninth call returns 0 and the tenth 1.
TEST_F(SoundMgrTest, OneShotsCycleThroughTheChannels) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mgr()->play_one_shot(SoundName::eatCoin, false), i % 8);
  EXPECT_TRUE(mgr()->sounds[1]->isPlaying());
}

}  // namespace
