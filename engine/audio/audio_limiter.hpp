// The last stage of the mix: a master gain, then a peak limiter whose gain falls at once to whatever
// keeps the loudest sample of a frame at the ceiling and recovers smoothly afterwards. Eight effect
// channels and the music summed at full scale therefore never reach 0 dBFS.
#pragma once

namespace rr {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.8912509f;     // -1 dBFS
  static constexpr float kMasterGain = 0.7079458f;  // -3 dB of headroom before the limiter works
  static constexpr float kReleaseSeconds = 0.25f;   // back from full reduction in about this long

  explicit PeakLimiter(int sampleRate);

  // Levels interleaved samples in place (`frames` frames of `channels` samples each).
  void process(float* samples, int frames, int channels);
  // The gain applied to the last frame (1: no reduction).
  float gain() const { return gain_; }

 private:
  float release_;  // per-frame step of the gain's recovery toward 1
  float gain_ = 1;
};

}  // namespace rr
