/*
 * Builds the zigzag that a shake follows and plays it back. makeShakePath turns the options into
 * two parallel lists, offsets and leg end fractions, and ShakeTween::showAt later maps a time to a
 * leg, eases between that leg's two offsets and passes the result, added to the start value, to
 * the setter. The lists must stay equally long and the last offset zero, or the value would not
 * return to its start.
 */
#include "engine/tween/shake.hpp"

#include <algorithm>
#include <cmath>

namespace rr::detail {
namespace {

Vector3 clampToBox(const Vector3& v, const Vector3& box) {
  return {std::clamp(v.x, -box.x, box.x), std::clamp(v.y, -box.y, box.y), std::clamp(v.z, -box.z, box.z)};
}

}  // namespace

ShakePath makeShakePath(float duration, const ShakeOptions& options, std::mt19937& random) {
  // Half a second at vibrato 10 gives 5 legs. The minimum of 2 leaves room for one jolt and the
  // way back.
  const int legs = std::max(2, static_cast<int>(std::max(0, options.vibrato) * std::max(0.0f, duration)));
  const float randomness = std::clamp(options.randomness, 0.0f, 180.0f);
  const Vector3 box = glm::abs(options.strength);
  const float fullMagnitude = math::magnitude(options.strength);
  std::uniform_real_distribution<float> spread(-randomness, randomness);

  ShakePath path;
  path.offsets.reserve(legs);
  path.legEnds.reserve(legs);

  // Fading legs grow longer one by one, so the shake slows as it settles.
  float totalWeight = 0;
  for (int i = 0; i < legs; ++i) totalWeight += options.fadeOut ? static_cast<float>(i + 1) : 1.0f;
  float weight = 0;
  for (int i = 0; i < legs; ++i) {
    weight += options.fadeOut ? static_cast<float>(i + 1) : 1.0f;
    // Four fading legs weigh 1, 2, 3 and 4 of 10, so they end at 0.1, 0.3, 0.6 and 1. The last is
    // set to exactly 1 so rounding cannot leave progress 1 beyond it.
    path.legEnds.push_back(i == legs - 1 ? 1.0f : weight / totalWeight);
  }

  const Vector3 along = math::normalized(options.strength);
  float angle = randomness > 0 ? std::uniform_real_distribution<float>(0, 360)(random) : 0;
  for (int i = 0; i < legs - 1; ++i) {
    const float fade = options.fadeOut ? 1.0f - static_cast<float>(i) / legs : 1.0f;
    Vector3 direction;
    if (randomness == 0) {
      direction = i % 2 == 0 ? along : -along;
    } else {
      if (i > 0) angle += 180 + spread(random);
      const float radians = angle * math::kDeg2Rad;
      direction = math::rotate(math::angleAxis(spread(random), vec3::up),
                               Vector3{std::cos(radians), std::sin(radians), 0});
    }
    // Strength (1, 1, 1) has magnitude of about 1.73, so a jolt straight along x would overshoot
    // its axis without the clamp.
    path.offsets.push_back(clampToBox(direction * (fullMagnitude * fade), box * fade));
  }
  path.offsets.push_back(Vector3{0, 0, 0});
  return path;
}

void ShakeTween::showAt(double time) {
  const float progress = duration > 0 ? static_cast<float>(std::clamp(time / duration, 0.0, 1.0)) : 1.0f;
  const auto& ends = path_.legEnds;
  // Progress exactly on a leg's end stays in that leg, with `within` at 1.
  const std::size_t leg = std::min<std::size_t>(
      std::lower_bound(ends.begin(), ends.end(), progress) - ends.begin(), ends.size() - 1);
  const float legStart = leg == 0 ? 0.0f : ends[leg - 1];
  const float legLength = ends[leg] - legStart;
  const float within = legLength > 0 ? (progress - legStart) / legLength : 1.0f;
  const Vector3 from = leg == 0 ? Vector3{0, 0, 0} : path_.offsets[leg - 1];
  const Vector3& to = path_.offsets[leg];
  Vector3 value = start_ + from + (to - from) * evaluateEase(ease, within, easeParams);
  if (snapping) value = glm::round(value);
  setter_(value);
}

}  // namespace rr::detail
