// Clip headers: lengths read from WAV and OGG Vorbis, and the messages for bad data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/core/engine.hpp"
#include "tests/engine/audio/wav_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

TEST(AudioClip, ReadsLengthAndFormat) {
  struct Case {
    const char* what;
    std::string bytes;
    AudioClip::Format format;
    int channels, rate;
    double length;
  };
  // The OGG length follows from the last page's granule position over the sample rate: 96000 /
  // 48000 = 2.0 s. The padded WAV puts a 3-byte chunk and its pad byte before the data, so a
  // reader that ignored the padding would look for the next chunk one byte early.
  const Case cases[] = {
      {"mono WAV", test::wavBytes(0.5, 22050, 1), AudioClip::Format::Wav, 1, 22050, 0.5},
      {"stereo WAV", test::wavBytes(1.25, 44100, 2), AudioClip::Format::Wav, 2, 44100, 1.25},
      {"WAV with a padded chunk before data", test::wavBytes(0.2, 8000, 1, true), AudioClip::Format::Wav, 1,
       8000, 0.2},
      {"OGG Vorbis", test::oggPage(0, test::vorbisIdentification(2, 48000)) + test::oggPage(96000, "x"),
       AudioClip::Format::OggVorbis, 2, 48000, 2.0},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::fromBytes(c.bytes, "AudioClip/x");
    EXPECT_EQ(clip->format(), c.format) << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->frequency(), c.rate) << c.what;
    EXPECT_NEAR(clip->length(), c.length, 1e-4) << c.what;
  }
}

TEST(AudioClip, BadDataNamesTheClipAndTheFault) {
  std::string wav = test::wavBytes(0.1);
  struct Case {
    std::string bytes;
    const char* fragment;
  };
  // The cuts follow the WAV layout: 12 bytes end after "WAVE", 20 after the format chunk's id and
  // size with none of its 16 bytes, and 36 just before "data". The AVI row passes its length of 12
  // because the zero bytes would otherwise end the string early.
  const Case cases[] = {
      {"", "neither WAV nor OGG"},
      {"ID3\x03 mp3 data", "neither WAV nor OGG"},
      {std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAVE file"},
      {wav.substr(0, 12), "no format chunk"},
      {wav.substr(0, 20), "truncated format chunk"},
      {wav.substr(0, 36), "no data chunk"},
      {test::oggPage(0, "\x01opus-stream-here"), "not Vorbis"},
      {test::oggPage(0, test::vorbisIdentification(0, 44100)), "0 channels"},
  };
  for (const Case& c : cases) {
    try {
      AudioClip::fromBytes(c.bytes, "AudioClip/Broken");
      // Reached when nothing was thrown; it records a failure without leaving the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << "accepted data expected to fail with: " << c.fragment;
    } catch (const AudioError& e) {
      EXPECT_NE(std::string(e.what()).find("AudioClip/Broken"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(AudioClip, LoadedByResourcePathWithEitherExtension) {
  test::TempDir dir;
  const auto& root = dir.path();
  std::filesystem::create_directories(root / "AudioClip");
  // Files carry their extension on disk, but the loads below name them without it.
  std::ofstream(root / "AudioClip/Respawn.wav", std::ios::binary) << test::wavBytes(0.3);
  std::ofstream(root / "AudioClip/Music.ogg", std::ios::binary)
      << test::oggPage(0, test::vorbisIdentification(1, 44100)) + test::oggPage(44100 * 3, "x");
  std::ofstream(root / "AudioClip/Bad.wav", std::ios::binary) << "not audio";
  registerAudioTypes();
  Engine engine{EngineOptions{root}};
  auto respawn = loadResource<AudioClip>("AudioClip/Respawn");
  ASSERT_TRUE(respawn);
  EXPECT_NEAR(respawn->length(), 0.3, 1e-3);
  // A second load while the first pointer is held gives the same object, not a fresh decode.
  EXPECT_EQ(loadResource<AudioClip>("AudioClip/Respawn"), respawn);
  ASSERT_TRUE(loadResource<AudioClip>("AudioClip/Music"));
  // The last granule is 44100 * 3 at 44100 Hz, so exactly 3 s.
  EXPECT_NEAR(loadResource<AudioClip>("AudioClip/Music")->length(), 3.0, 1e-6);
  // An absent clip is a null result, whereas one that exists but cannot be parsed throws.
  EXPECT_EQ(loadResource<AudioClip>("AudioClip/Missing"), nullptr);
  EXPECT_THROW(loadResource<AudioClip>("AudioClip/Bad"), AudioError);
}

}  // namespace
}  // namespace rr
