// Shakes: a value jolted around its start along a decaying zigzag, ending back at the start.
#pragma once
#include <functional>
#include <random>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace rr {

struct ShakeOptions {
  Vector3 strength{1, 1, 1};  // the largest offset on each axis
  int vibrato = 10;           // jolts per second; below 2 per shake it is a single out-and-back bob
  float randomness = 90;      // degrees by which each jolt's direction may stray, 0..180
  bool snapping = false;      // round the values to whole numbers
  // Jolts shrink to nothing and slow down towards the end; without it they keep their size and pace.
  bool fadeOut = true;
};

namespace detail {

// The offsets a shake passes through (the last is zero) and where each leg ends, as a fraction of
// the duration.
struct ShakePath {
  std::vector<Vector3> offsets;
  std::vector<float> legEnds;
};

// With randomness 0 the first jolt goes along the strength vector and each next one straight back;
// otherwise the first direction is random and each next one turns about 180 degrees, strayed by up to
// `randomness`. Offsets never leave the strength box (scaled down as the shake fades).
ShakePath makeShakePath(float duration, const ShakeOptions& options, std::mt19937& random);

class ShakeTween final : public TweenCore {
 public:
  ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, ShakePath path)
      : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {}

 protected:
  void startup() override { start_ = getter_(); }
  void playSpan(double, double to, bool, bool backward) override { showAt(backward ? duration - to : to); }
  void showAt(double time) override;

 private:
  std::function<Vector3()> getter_;
  std::function<void(const Vector3&)> setter_;
  ShakePath path_;
  Vector3 start_{0, 0, 0};
};

}  // namespace detail
}  // namespace rr
