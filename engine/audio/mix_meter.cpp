/*
 * Gathers running totals over successive blocks of samples and converts them to decibels or shares
 * only when a figure is asked for. Nothing resets the totals, so each figure covers the whole
 * stream added so far.
 */
#include "engine/audio/mix_meter.hpp"

#include <cmath>

#include "engine/log/format.hpp"

namespace rr {

namespace {
// Amplitude 0.5 gives about -6 dB; silence gives minus infinity.
double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -INFINITY; }
}  // namespace

void MixMeter::add(const float* samples, long count) {
  for (long i = 0; i < count; ++i) {
    float a = std::abs(samples[i]);
    if (a > peak_) peak_ = a;
    if (a >= kFullScale) ++fullScale_;
    // Summed in double, because a float total would soon stop registering quiet samples.
    sumSquares_ += static_cast<double>(a) * a;
  }
  samples_ += count;
}

double MixMeter::peakDbfs() const { return toDb(peak_); }

double MixMeter::rmsDbfs() const {
  return samples_ ? toDb(std::sqrt(sumSquares_ / static_cast<double>(samples_))) : -INFINITY;
}

double MixMeter::fullScaleShare() const {
  return samples_ ? static_cast<double>(fullScale_) / static_cast<double>(samples_) : 0;
}

std::string MixMeter::summary() const {
  return format("peak {:.1f} dBFS, RMS {:.1f} dBFS, {:.3f}% at full scale", peakDbfs(), rmsDbfs(),
                100 * fullScaleShare());
}

}  // namespace rr
