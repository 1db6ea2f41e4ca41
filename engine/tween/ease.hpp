// Easing curves: pure functions from linear progress 0..1 to eased progress.
#pragma once
#include <cstdint>

namespace rr {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // Straight runs back and forth between start and end, three by default: an odd count ends on the
  // end value, an even one on the start. In/Out variants run the flashes on a speeding or slowing clock.
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// What a tween uses when no ease is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The shape parameters some curves take; the others ignore them.
// Back: `overshootOrAmplitude` is the overshoot. Elastic: the amplitude (values below 1 act as 1) and
// `period` as a fraction of the duration. Flash: the number of flashes.
struct EaseParams {
  float overshootOrAmplitude = 0;
  float period = 0;
};

EaseParams defaultEaseParams(Ease ease);

// Progress `t` is clamped to 0..1. Back and elastic curves leave 0..1 on the way.
float evaluateEase(Ease ease, float t);
float evaluateEase(Ease ease, float t, EaseParams params);

}  // namespace rr
