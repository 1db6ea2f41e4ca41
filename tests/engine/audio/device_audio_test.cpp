// The SDL2_mixer back end on SDL's dummy driver, and the fall-back when the asked driver is missing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_backend.hpp"
#include "engine/log/log.hpp"
#include "tests/engine/audio/wav_bytes.hpp"

namespace rr {
namespace {

TEST(DeviceAudio, PlaysStopsAndGrowsChannelsOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = openDeviceAudioBackend();
  ASSERT_EQ(backend->name(), "SDL_mixer (dummy)");
  auto clip = AudioClip::fromBytes(test::wavBytes(30.0, 22050, 1), "AudioClip/Long");
  std::vector<int> voices;
  for (int i = 0; i < 20; ++i) voices.push_back(backend->startVoice(*clip, i % 2 == 0, 0.5f));  // beyond 16
  EXPECT_EQ(backend->playingVoiceCount(), 20);
  for (int v : voices) EXPECT_TRUE(backend->voicePlaying(v));
  backend->setVoiceVolume(voices[0], 0.0f);
  backend->setVoiceLoop(voices[1], true);
  EXPECT_TRUE(backend->voicePlaying(voices[1]));
  backend->stopVoice(voices[2]);
  EXPECT_FALSE(backend->voicePlaying(voices[2]));
  EXPECT_EQ(backend->playingVoiceCount(), 19);
  EXPECT_FALSE(backend->voicePlaying(12345));
  auto garbage =
      AudioClip::fromBytes(test::wavBytes(0.1).substr(0, 44) + std::string(3, 'x'), "AudioClip/Odd");
  EXPECT_NO_THROW(backend->startVoice(*garbage, false, 1));  // a tiny clip still decodes
}

TEST(DeviceAudio, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log::Capture capture;
  auto backend = openDeviceAudioBackend();
  EXPECT_EQ(backend->name(), "SDL_mixer (dummy)");
  EXPECT_TRUE(capture.contains("using SDL's dummy driver"));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace rr
