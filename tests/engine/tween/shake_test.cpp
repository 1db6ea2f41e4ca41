// Shakes: the slow bob of vibrato 0, bounded random jolts, the shape of the path, snapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace rr {
namespace {

// Runs shakes on real transforms frame by frame, and also inspects the generated shake path
// directly. The motion tests place an object, start a shake and let the fixture's run helper tick
// the engine while it records local positions; the assertions then work on that recording. The
// engine member is built anew for each test, and a shake advances only when that engine is ticked.
// The path test needs no ticking, because it calls the path builder with its own random generator.
class ShakeTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setConsoleEnabled(false); }
  // Local positions seen after each frame of 1/30 s while the shake runs, and one frame after;
  // `each` also sees every frame.
  std::vector<Vector3> run(Transform* t, float seconds, const std::function<void()>& each = {}) {
    std::vector<Vector3> seen;
    // Rounding keeps a product that lands just under a whole number from losing a frame. A 2 s
    // shake gives 60 + 1 = 61 frames and 0.5 s gives 15 + 1 = 16, so the last entry shows the
    // value left after the end.
    const int frames = static_cast<int>(std::lround(seconds * 30)) + 1;
    for (int i = 0; i < frames; ++i) {
      engine.tick(1.0 / 30);
      seen.push_back(t->localPosition());
      if (each) each();
    }
    return seen;
  }
  Engine engine;
};

TEST_F(ShakeTest, VibratoZeroWithoutRandomnessIsOneSlowBobUpAndBack) {
  for (float dir : {1.0f, -1.0f}) {
    Transform* icon = GameObject::create("icon")->transform();
    icon->setLocalPosition({5, 100, 0});
    // Vibrato 0 still yields an outward leg and a return leg. With zero randomness the jolt stays
    // on the y axis, which is why x and z can be compared exactly below.
    Tween shake =
        tween::shakePosition(icon, 2, {.strength = {0, 30 * dir, 0}, .vibrato = 0, .randomness = 0});
    const std::vector<Vector3> seen = run(icon, 2);
    // Out over the first third (fading legs lengthen), back over the rest.
    const auto peak = std::max_element(
        seen.begin(), seen.end(), [&](const Vector3& a, const Vector3& b) { return a.y * dir < b.y * dir; });
    // Multiplying y by dir makes the downward bob a maximum too. Index 19 is the twentieth frame,
    // 20/30 s, one third of the 2 s.
    EXPECT_EQ(peak - seen.begin(), 19) << dir;  // after 20 frames: 2/3 s
    EXPECT_NEAR(peak->y, 100 + 30 * dir, 1e-3f);
    for (auto it = seen.begin(); it + 1 <= peak; ++it) EXPECT_LE(it->y * dir, (it + 1)->y * dir);
    for (auto it = peak; it + 1 != seen.end(); ++it) EXPECT_GE(it->y * dir, (it + 1)->y * dir);
    for (const Vector3& p : seen) {
      EXPECT_EQ(p.x, 5);
      EXPECT_EQ(p.z, 0);
    }
    EXPECT_EQ(seen.back(), Vector3(5, 100, 0));  // back exactly at the start
    EXPECT_FALSE(shake.isActive());
  }
}

TEST_F(ShakeTest, RandomJoltsStayInsideTheStrengthAndEndAtTheStart) {
  Transform* chest = GameObject::create("chest")->transform();
  chest->setLocalPosition({-40, 12, 3});
  tween::shakePosition(chest, 0.5f, {.strength = {10, 10, 0}, .vibrato = 10, .randomness = 180});
  const std::vector<Vector3> seen = run(chest, 0.5f);
  float furthest = 0;
  for (const Vector3& p : seen) {
    // The bound holds per axis, so a diagonal jolt may be up to about 14.1 from the start without
    // breaking it.
    EXPECT_LE(std::abs(p.x + 40), 10 + 1e-3f);
    EXPECT_LE(std::abs(p.y - 12), 10 + 1e-3f);
    EXPECT_EQ(p.z, 3);
    furthest = std::max(furthest, math::distance(p, {-40, 12, 3}));
  }
  // Without this lower bound a shake that did nothing would pass the other checks.
  EXPECT_GT(furthest, 3);
  EXPECT_EQ(seen.back(), Vector3(-40, 12, 3));
}

TEST_F(ShakeTest, PathHasVibratoTimesDurationLegsThatFadeAndSlow) {
  // A fixed seed makes the generated paths repeat from run to run.
  std::mt19937 random(1);
  const auto fading =
      detail::makeShakePath(3, {.strength = {0, 0.2f, 0}, .vibrato = 2, .randomness = 0}, random);
  // 3 s times vibrato 2 gives six legs. Their ends are fractions of the whole duration, so the
  // last is 1 whatever the length in seconds.
  ASSERT_EQ(fading.offsets.size(), 6u);
  EXPECT_EQ(fading.offsets.back(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(fading.legEnds.back(), 1);
  for (std::size_t i = 1; i < fading.legEnds.size(); ++i) {
    // Each leg is longer than the one before and the jolts alternate and shrink.
    EXPECT_GT(fading.legEnds[i] - fading.legEnds[i - 1],
              i == 1 ? fading.legEnds[0] : fading.legEnds[i - 1] - fading.legEnds[i - 2]);
    // The final offset is zero, so it has no sign to alternate with and is left out of the
    // comparison.
    if (i < fading.offsets.size() - 1) {
      EXPECT_LT(fading.offsets[i].y * fading.offsets[i - 1].y, 0);
      EXPECT_LT(std::abs(fading.offsets[i].y), std::abs(fading.offsets[i - 1].y));
    }
  }
  EXPECT_FLOAT_EQ(fading.offsets[0].y, 0.2f);

  const auto steady = detail::makeShakePath(
      1, {.strength = {1, 1, 1}, .vibrato = 4, .randomness = 90, .fadeOut = false}, random);
  ASSERT_EQ(steady.legEnds.size(), 4u);
  // Without fading the four legs are equally long, so they end at 0.25, 0.5, 0.75 and 1.
  EXPECT_FLOAT_EQ(steady.legEnds[0], 0.25f);
  EXPECT_FLOAT_EQ(steady.legEnds[2], 0.75f);
  // 0.1 s times 10 is a single leg, which could not both go out and come back.
  EXPECT_EQ(detail::makeShakePath(0.1f, {.vibrato = 10}, random).offsets.size(), 2u);  // never fewer than two
}

TEST_F(ShakeTest, SnappingKeepsWholeNumbersAndRotationShakesReturn) {
  Transform* t = GameObject::create("t")->transform();
  t->setLocalPosition({1, 2, 3});
  t->setLocalEulerAngles({0, 45, 0});
  tween::shakePosition(t, 1, {.strength = {7.3f, 7.3f, 7.3f}, .snapping = true});
  tween::shakeRotation(t, 1, {.strength = {0, 30, 0}});
  float turned = 0;
  const auto seen =
      run(t, 1, [&] { turned = std::max(turned, std::abs(math::deltaAngle(45, t->localEulerAngles().y))); });
  // The start is whole in each axis, so rounding must hide the fractions that a strength of 7.3
  // would bring in.
  for (const Vector3& p : seen) EXPECT_EQ(p, glm::round(p));
  EXPECT_GT(turned, 1);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(math::deltaAngle(45, t->localEulerAngles().y), 0, 1e-3f);
}

}  // namespace
}  // namespace rr
