// Statistics of a mixed sample stream: its peak, its RMS level and how many samples sit at full scale
// (the ones a device clips). The SDL back end keeps one before and one after its limiter.
#pragma once
#include <cstdint>
#include <string>

namespace rr {

class MixMeter {
 public:
  static constexpr float kFullScale = 0.999f;  // at or above this a 16-bit device is clipping

  void add(const float* samples, long count);

  std::int64_t samples() const { return samples_; }
  float peak() const { return peak_; }
  double peakDbfs() const;
  double rmsDbfs() const;
  // Share of samples at full scale, 0 to 1.
  double fullScaleShare() const;
  // "peak -3.1 dBFS, RMS -21.4 dBFS, 0.000% at full scale"
  std::string summary() const;

 private:
  std::int64_t samples_ = 0, fullScale_ = 0;
  double sumSquares_ = 0;
  float peak_ = 0;
};

}  // namespace rr
