/*
 * Computes eased progress by clamping the input and switching on the curve, with no state kept
 * between calls. Many out curves are the in curve mirrored, 1 - f(1 - t), and most in-out curves
 * join two half-size copies that meet at 0.5. Back, elastic and flash curves also read EaseParams;
 * the overload without them supplies the defaults.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rr {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Ends at 1 for any s, but is negative while t < s / (s + 1). With s = 1.70158 that lasts to about
// 0.63, and t = 0.5 gives about -0.088.
float inBack(float t, float s) { return t * t * ((s + 1) * t - s); }

// An elastic curve's amplitude, period and the phase shift that makes its swing start at zero.
struct Elastic {
  float a, p, s;
  Elastic(EaseParams params) : a(params.overshootOrAmplitude), p(params.period) {
    // wave divides by the period, so zero or less falls back to a usable one.
    if (p <= 0) p = 0.3f;
    if (a < 1) {
      a = 1;
      s = p / 4;
    } else {
      // Chosen so that wave(0) is -1, which makes outElastic start at 0 and inElastic end at 1.
      // For a = 2 and p = 0.3, asin(0.5) gives s = 0.025. An amplitude below 1 has no such angle,
      // hence the branch above.
      s = p / kTwoPi * std::asin(1 / a);
    }
  }
  // The swing at `x`, before the exponential decay is applied.
  float wave(float x) const { return a * std::sin((x - s) * kTwoPi / p); }
};

float inElastic(float t, const Elastic& e) {
  // The decay still leaves a factor of 1/1024 at the far end, so both ends are returned exactly.
  if (t <= 0 || t >= 1) return t;
  return -(std::exp2(10 * (t - 1)) * e.wave(t - 1));
}

float outElastic(float t, const Elastic& e) {
  if (t <= 0 || t >= 1) return t;
  return std::exp2(-10 * t) * e.wave(t) + 1;
}

// Flashes: `count` straight runs, forward on odd steps and back on even ones.
float flash(float t, float count) {
  if (count <= 0) count = 1;
  if (t <= 0) return 0;
  const float steps = t * count;
  // Rounding up counts a boundary as the end of the run before it. With count 3, t = 0.4 gives
  // steps 1.2, step 2 and within 0.2, so the backward run yields 0.8. A fractional count stops
  // partway through a run.
  const float step = std::ceil(steps);
  const float within = steps - (step - 1);
  const bool forward = std::fmod(step, 2.0f) == 1.0f;
  return forward ? within : 1 - within;
}

float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace

EaseParams defaultEaseParams(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return {1.70158f, 0};
    case Ease::InElastic:
    case Ease::OutElastic:
      return {1, 0.3f};
    case Ease::InOutElastic:
      return {1, 0.45f};
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return {3, 0};
    default:
      return {};
  }
}

float evaluateEase(Ease ease, float t) { return evaluateEase(ease, t, defaultEaseParams(ease)); }

// Parameters are used as given: an overshoot of 0 turns InBack into a plain cubic, not into its
// default shape.
float evaluateEase(Ease ease, float t, EaseParams params) {
  // The clamp also keeps the square roots of the circular curves away from negative arguments.
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;  // remaining progress, for the out curves
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return inOutQuad(t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - 4 * u * u)) / 2;
    case Ease::InBack:
      return inBack(t, params.overshootOrAmplitude);
    case Ease::OutBack:
      return 1 - inBack(u, params.overshootOrAmplitude);
    case Ease::InOutBack: {
      // Each half is scaled down by 2, so the overshoot is widened: the default becomes about
      // 2.595, and t = 0.25 gives about -0.1.
      const float s = params.overshootOrAmplitude * 1.525f;
      return t < 0.5f ? inBack(2 * t, s) / 2 : 1 - inBack(2 * u, s) / 2;
    }
    case Ease::InElastic:
      return inElastic(t, Elastic(params));
    case Ease::OutElastic:
      return outElastic(t, Elastic(params));
    case Ease::InOutElastic: {
      const Elastic e(params);
      return t < 0.5f ? inElastic(2 * t, e) / 2 : (outElastic(2 * t - 1, e) + 1) / 2;
    }
    case Ease::InBounce:
      return 1 - outBounce(u);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return flash(t, params.overshootOrAmplitude);
    case Ease::InFlash:
      // The flash variants bend the input and leave the runs straight: with count 3, t = 0.5
      // becomes 0.25 and yields 0.75.
      return flash(t * t, params.overshootOrAmplitude);
    case Ease::OutFlash:
      return flash(1 - u * u, params.overshootOrAmplitude);
    case Ease::InOutFlash:
      return flash(inOutQuad(t), params.overshootOrAmplitude);
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

}  // namespace rr
