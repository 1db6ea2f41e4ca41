// Sources on the null back end: a clip plays for its length in frame time, loops until stopped, and
// muting or disabling behave as on a device.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/audio/wav_bytes.hpp"

namespace rr {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The engine member is constructed before this body runs, so registration happens with an engine
  // already in place.
  AudioSourceTest() { registerAudioTypes(); }
  AudioSource* source() { return GameObject::create("Speaker")->addComponent<AudioSource>(); }
  std::shared_ptr<AudioClip> clip(double seconds) {
    return AudioClip::fromBytes(test::wavBytes(seconds), "clip");
  }
  Engine engine;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInFrames) {
  AudioSource* s = source();
  s->setClip(clip(0.5));
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_TRUE(s->isPlaying());
  // The frame counts here assume 60 frames a second: 29 / 60 is still inside the clip, and 30 / 60
  // reaches its end exactly, which already counts as finished.
  engine.runFrames(29);  // 0.483 s
  EXPECT_TRUE(s->isPlaying());
  engine.runFrames(1);  // 0.5 s
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestarts) {
  AudioSource* s = source();
  s->setClip(clip(0.25));
  s->setLoop(true);
  s->play();
  // 120 frames are 2 s, eight passes of the 0.25 s clip.
  engine.runFrames(120);
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  s->setLoop(false);
  s->play();
  engine.runFrames(10);
  // Ten of the clip's 15 frames are used up here. Without a restart it would end after 5 more, so
  // still playing after 14 shows that the position went back to zero.
  s->play();  // restarts from the beginning: a full 0.25 s from here
  engine.runFrames(14);
  EXPECT_TRUE(s->isPlaying());
  engine.runFrames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TurningLoopOffLetsTheClipEnd) {
  AudioSource* s = source();
  s->setClip(clip(0.25));
  s->setLoop(true);
  s->play();
  // Two whole passes. Once looping is off, 15 more frames cover a full pass, so the clip must have
  // ended wherever it stood.
  engine.runFrames(30);
  s->setLoop(false);
  engine.runFrames(15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStillKeepsItsChannelBusy) {
  AudioSource* s = source();
  s->setMute(true);
  s->setClip(clip(1.0));
  s->play();
  engine.runFrames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->mute());
  // Volume is clamped to the range 0 to 1 at both ends.
  s->setVolume(2.5f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  s->setVolume(-1);
  EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsSoundOnTopAndCountAsPlaying) {
  AudioSource* s = source();
  s->setClip(clip(0.1));
  s->play();
  s->playOneShot(clip(0.5));
  // 12 frames are 0.2 s, past the 0.1 s clip; with the 18 below they make the 0.5 s of the
  // one-shot. The source counts as playing while either voice sounds.
  engine.runFrames(12);  // the clip ended, the one-shot goes on
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioSystem::current().backend().playingVoiceCount(), 1);
  engine.runFrames(18);
  EXPECT_FALSE(s->isPlaying());
  s->playOneShot(clip(0.5));
  s->playOneShot(clip(0.5));
  // One-shots do not replace each other: each holds its own voice, and a single stop ends them
  // both.
  EXPECT_EQ(AudioSystem::current().backend().playingVoiceCount(), 2);
  s->stop();
  EXPECT_EQ(AudioSystem::current().backend().playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, EightSourcesAsChannelsFillAndFree) {
  std::vector<AudioSource*> bank;
  for (int i = 0; i < 8; ++i) bank.push_back(source());
  // Scans from the lowest index, so a freed low channel wins over a higher one; -1 means that all
  // eight are busy.
  auto firstFree = [&] {
    for (int i = 0; i < 8; ++i)
      if (!bank[i]->isPlaying()) return i;
    return -1;
  };
  for (int i = 0; i < 8; ++i) {
    int ch = firstFree();
    ASSERT_EQ(ch, i);
    // Channel 3 alone is short and unlooped: 0.2 s is 12 frames, while the others loop and free up
    // only when stopped.
    bank[ch]->setClip(clip(i == 3 ? 0.2 : 5.0));
    bank[ch]->setLoop(i != 3);
    bank[ch]->play();
  }
  EXPECT_EQ(firstFree(), -1);
  engine.runFrames(12);  // channel 3's short clip ends
  EXPECT_EQ(firstFree(), 3);
  bank[5]->stop();
  // Channel 5 is free as well now, but 3 still comes first until it is played again.
  EXPECT_EQ(firstFree(), 3);
  bank[3]->play();
  EXPECT_EQ(firstFree(), 5);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDeactivationStops) {
  AudioSource* s = source();
  s->setClip(clip(2.0));
  s->play();
  // Deactivating ends the voice at once, and a later play is refused with a logged message instead
  // of being queued.
  s->gameObject()->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  log::Capture capture;
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(capture.contains("cannot play a disabled audio source (Speaker)"));
  s->gameObject()->setActive(true);
  s->setPlayOnAwake(true);
  s->setEnabled(false);
  s->setEnabled(true);  // enabling with play-on-awake starts the clip
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotFreezeSoundButApplicationPauseDoes) {
  AudioSource* s = source();
  s->setClip(clip(0.5));
  s->play();
  Time::setTimeScale(0);
  // Clips advance in unscaled frame time, so 30 frames end the 0.5 s clip even at scale zero.
  engine.runFrames(30);
  EXPECT_FALSE(s->isPlaying());
  Time::setTimeScale(1);
  s->play();
  engine.notifyApplicationPause(true);
  // Paused for twice the clip's length, the source still reports playing. The 30 frames after
  // resuming then finish it, so none of the paused time was counted.
  engine.runFrames(60);
  EXPECT_TRUE(s->isPlaying());
  engine.notifyApplicationPause(false);
  engine.runFrames(30);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheBackEndForgetsOldVoices) {
  AudioSource* s = source();
  s->setClip(clip(5.0));
  s->play();
  AudioSystem::current().setBackend(makeNullAudioBackend());
  AudioSource* other = source();
  other->setClip(clip(5.0));
  other->play();  // may reuse the same voice id in the new back end
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  // The old source must not reach the new back end through a voice id it kept, or this would
  // silence the other source.
  s->stop();
  EXPECT_TRUE(other->isPlaying());
}

}  // namespace
}  // namespace rr
