// The SDL2_mixer back end on SDL's dummy driver, and the fall-back when the asked driver is missing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_limiter.hpp"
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

// Music is decoded ahead, off the main thread: the clip then starts like any other, a clip prepared
// twice or never played is fine, and one that cannot be decoded still fails where it is started.
TEST(DeviceAudio, PreparedClipsDecodeAheadAndPlayWhenStarted) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = openDeviceAudioBackend();
  ASSERT_EQ(backend->name(), "SDL_mixer (dummy)");
  std::shared_ptr<const AudioClip> music =
      AudioClip::fromBytes(test::wavBytes(20.0, 44100, 2), "AudioClip/Music");
  std::shared_ptr<const AudioClip> unplayed = AudioClip::fromBytes(test::wavBytes(5.0), "AudioClip/Unplayed");
  backend->prepare(music);
  backend->prepare(music);
  backend->prepare(unplayed);
  backend->advance(0);  // takes over whatever is decoded by now, without waiting
  int voice = backend->startVoice(*music, true, 1);
  EXPECT_TRUE(backend->voicePlaying(voice));
  for (int i = 0; i < 5; ++i) backend->advance(1.0 / 60);
  EXPECT_TRUE(backend->voicePlaying(voice));

  std::string odd = test::wavBytes(0.5);
  odd[20] = 0x34;  // a format code the mixer does not know
  odd[21] = 0x12;
  std::shared_ptr<const AudioClip> bad = AudioClip::fromBytes(odd, "AudioClip/Odd");
  backend->prepare(bad);
  EXPECT_THROW(backend->startVoice(*bad, false, 1), AudioError);
  backend.reset();  // waits for the clip still being decoded
}

// 16-bit mono PCM: a full-scale square wave of the given period in samples.
std::string fullScaleSquare(double seconds, int period) {
  int rate = 44100;
  std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
  std::string body = "WAVEfmt ";
  test::putLe(body, 16, 4);
  test::putLe(body, 1, 2);
  test::putLe(body, 1, 2);
  test::putLe(body, rate, 4);
  test::putLe(body, rate * 2, 4);
  test::putLe(body, 2, 2);
  test::putLe(body, 16, 2);
  body += "data";
  test::putLe(body, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) test::putLe(body, (i / (period / 2)) % 2 ? 32767 : 0x8001, 2);
  std::string out = "RIFF";
  test::putLe(out, body.size(), 4);
  return out + body;
}

TEST(DeviceAudio, EightFullScaleVoicesReachTheDeviceBelowZeroDbfs) {
  // SDL's disk driver writes what the device would play (here 32-bit float stereo) to a file.
  auto file = std::filesystem::temp_directory_path() / ("rr_disk_audio_" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);  // a buffer every millisecond: faster than real time
  {
    auto backend = openDeviceAudioBackend();
    ASSERT_EQ(backend->name(), "SDL_mixer (disk)");
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int v = 0; v < 8; ++v) {
      clips.push_back(
          AudioClip::fromBytes(fullScaleSquare(1.0, 40 + 14 * v), "AudioClip/Full" + std::to_string(v)));
      backend->startVoice(*clips.back(), true, 1.0f);
    }
    // Until a second of sound has been written (the test waits on the file, never on the clock's pace).
    for (int i = 0; i < 2000; ++i) {
      std::error_code ec;
      if (std::filesystem::file_size(file, ec) >= 44100u * 2 * 4 && !ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  ASSERT_GE(bytes.size(), 44100u * 2 * 4);
  const float* s = reinterpret_cast<const float*>(bytes.data());
  size_t n = bytes.size() / sizeof(float);
  float peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(s[i]));
  EXPECT_LE(peak, PeakLimiter::kCeiling);
  EXPECT_GT(peak, 0.5f);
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
