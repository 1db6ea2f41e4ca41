// Easing curves at fixed points, their ends, and the shape of the flash curves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.hpp"

namespace rr {
namespace {

struct Point {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the curves' closed forms.
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InCirc, 0.5f, 0.13397460f},   // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.5f, 0.86602540f},  // sqrt(3/4)
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},       // s = 1.70158 dips below the start
    {Ease::OutBack, 0.5f, 1.0876975f},       // and overshoots the end
    {Ease::InOutBack, 0.25f, -0.09968184f},  // s x 1.525
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.25f, 0.91161165f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InOutElastic, 0.75f, 0.98803056f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Flash, 1 / 6.0f, 0.5f},  // three flashes: out, back, out
    {Ease::Flash, 0.5f, 0.5f},
    {Ease::Flash, 4 / 6.0f, 0.0f},
    {Ease::InFlash, 0.5f, 0.75f},   // flashes on a t^2 clock
    {Ease::OutFlash, 0.5f, 0.25f},  // on a 1 - (1 - t)^2 clock: 0.75 is in the third flash
};

class EasePoints : public ::testing::TestWithParam<Point> {};

TEST_P(EasePoints, MatchesTheClosedForm) {
  const Point& p = GetParam();
  EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f)
      << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(Curves, EasePoints, ::testing::ValuesIn(kPoints));

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(evaluateEase(ease, 0), 0, 1e-6f) << e;
    EXPECT_NEAR(evaluateEase(ease, 1), 1, 1e-6f) << e;
    EXPECT_FLOAT_EQ(evaluateEase(ease, -0.5f), evaluateEase(ease, 0)) << e;
    EXPECT_FLOAT_EQ(evaluateEase(ease, 2), evaluateEase(ease, 1)) << e;
    EXPECT_TRUE(std::isfinite(evaluateEase(ease, 0.37f))) << e;
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(Ease, FlashCountDecidesWhereItEnds) {
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Flash, 1, {2, 0}), 0);  // even: back at the start
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Flash, 0.5f, {2, 0}), 1);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Flash, 1, {5, 0}), 1);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Flash, 0.3f, {1, 0}), 0.3f);  // one flash is a straight run
}

TEST(Ease, ParametersShapeBackAndElastic) {
  EXPECT_FLOAT_EQ(evaluateEase(Ease::InBack, 0.5f, {0, 0}), 0.125f);  // no overshoot: a cubic
  // A larger elastic amplitude swings further past the end.
  EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f, {2, 0.3f}), evaluateEase(Ease::OutElastic, 0.1f));
}

}  // namespace
}  // namespace rr
