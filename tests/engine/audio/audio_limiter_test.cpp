// The mix's limiter: a full-scale sum of every channel stays below 0 dBFS, quiet sound passes at the
// master gain, and the gain comes back after a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_limiter.hpp"

namespace rr {
namespace {

constexpr int kRate = 44100;

// Stereo frames of `voices` full-scale sines of different pitches, summed without clipping.
std::vector<float> fullScaleSum(int voices, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    float s = 0;
    for (int v = 0; v < voices; ++v) s += std::sin(2 * 3.14159265f * (220.0f + 110.0f * v) * f / kRate);
    out[2 * f] = out[2 * f + 1] = s;
  }
  return out;
}

float peakOf(const std::vector<float>& s, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(PeakLimiter, EightFullScaleChannelsAndTheMusicStayUnderZeroDbfs) {
  for (int voices : {1, 2, 8, 9}) {
    std::vector<float> mix = fullScaleSum(voices, kRate);
    ASSERT_GT(peakOf(mix), voices > 1 ? 1.5f : 0.99f);  // over full scale from two voices on
    PeakLimiter limiter(kRate);
    for (size_t at = 0; at < mix.size(); at += 2048)  // in device-sized buffers
      limiter.process(mix.data() + at, static_cast<int>(std::min<size_t>(2048, mix.size() - at) / 2), 2);
    EXPECT_LE(peakOf(mix), PeakLimiter::kCeiling) << voices << " voices";
    EXPECT_GT(peakOf(mix), 0.7f * PeakLimiter::kCeiling) << voices << " voices: still loud";
  }
}

TEST(PeakLimiter, QuietSoundPassesAtTheMasterGainAndTheGainRecoversAfterABurst) {
  PeakLimiter limiter(kRate);
  std::vector<float> quiet(2000, 0.25f);
  limiter.process(quiet.data(), 1000, 2);
  for (float s : quiet) EXPECT_FLOAT_EQ(s, 0.25f * PeakLimiter::kMasterGain);
  std::vector<float> burst(2000, 4.0f);
  limiter.process(burst.data(), 1000, 2);
  EXPECT_LE(peakOf(burst), PeakLimiter::kCeiling);
  EXPECT_LT(limiter.gain(), 0.5f);
  std::vector<float> after(static_cast<size_t>(kRate), 0.25f);  // half a second of stereo
  limiter.process(after.data(), kRate / 2, 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(after.back(), 0.25f * PeakLimiter::kMasterGain, 0.01f);
}

}  // namespace
}  // namespace rr
