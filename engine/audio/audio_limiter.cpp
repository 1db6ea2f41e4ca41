#include "engine/audio/audio_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace rr {

PeakLimiter::PeakLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds / 5 * static_cast<float>(std::max(sampleRate, 1))))) {
}

void PeakLimiter::process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<long>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c] * kMasterGain));
    gain_ += (1 - gain_) * release_;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    float k = kMasterGain * gain_;
    // The clamp only catches the last rounding of the product: the gain already holds the peak.
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * k, -kCeiling, kCeiling);
  }
}

}  // namespace rr
