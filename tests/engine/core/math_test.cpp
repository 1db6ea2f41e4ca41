// Math conventions: left-handed, Y up, Z forward, degrees, Euler Z-X-Y.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/kept_turn.hpp"
#include "engine/math/math.hpp"
#include "engine/math/same_bits.hpp"
#include "tests/support/expect_near.hpp"

namespace rr {
namespace {

using test::expectNear;

struct RotationCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

class EulerRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(EulerRotation, RotatesAsTheEngineConventionSays) {
  const auto& c = GetParam();
  expectNear(math::euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerRotation,
    ::testing::Values(
        // +90 about Y turns forward to the right (clockwise seen from above).
        RotationCase{{0, 90, 0}, vec3::forward, vec3::right},
        // +90 about X tips forward down.
        RotationCase{{90, 0, 0}, vec3::forward, vec3::down},
        // +90 about Z turns right to up.
        RotationCase{{0, 0, 90}, vec3::right, vec3::up},
        // Z is applied first, then X, then Y: right -> up (Z) -> forward (X) -> right (Y).
        RotationCase{{90, 90, 90}, vec3::right, vec3::right}));

// euler() is written out for the three axis turns: it must give the very values of their product.
TEST(Math, EulerIsTheProductOfItsThreeAxisTurns) {
  const Vector3 cases[] = {{0, 0, 0},      {30, 45, 60},    {-90, 180, 0},  {0, 90, 0},
                           {359, -721, 5}, {12.5f, 0, -33}, {89.9f, 10, 10}};
  for (const Vector3& d : cases) {
    Quaternion product = math::angleAxis(d.y, vec3::up) * math::angleAxis(d.x, vec3::right) *
                         math::angleAxis(d.z, vec3::forward);
    Quaternion q = math::euler(d);
    EXPECT_EQ(q.w, product.w) << d.x << "," << d.y << "," << d.z;
    EXPECT_EQ(q.x, product.x) << d.x << "," << d.y << "," << d.z;
    EXPECT_EQ(q.y, product.y) << d.x << "," << d.y << "," << d.z;
    EXPECT_EQ(q.z, product.z) << d.x << "," << d.y << "," << d.z;
  }
  // Zero angles (either sign) skip the sine and cosine: the bits of the general formula all the same,
  // signs of zero included (the replays of recorded runs depend on them).
  const Vector3 zeros[] = {
      {0, 0, 0},  {-0.0f, 0, 0}, {0, -0.0f, 0}, {0, 0, -0.0f},       {-0.0f, -0.0f, -0.0f},
      {30, 0, 0}, {0, -45, 0},   {0, 0, 60},    {-0.0f, 200, -0.0f}, {17, -0.0f, 0}};
  for (const Vector3& d : zeros) {
    const float hy = d.y * math::kDeg2Rad * 0.5f, hx = d.x * math::kDeg2Rad * 0.5f,
                hz = d.z * math::kDeg2Rad * 0.5f;
    const float cy = std::cos(hy), sy = std::sin(hy), cx = std::cos(hx), sx = std::sin(hx), cz = std::cos(hz),
                sz = std::sin(hz);
    const float w = cy * cx, x = cy * sx, y = sy * cx, z = -(sy * sx);
    const Quaternion general(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
    EXPECT_TRUE(math::sameBits(math::euler(d), general)) << d.x << "," << d.y << "," << d.z;
  }
  // A turn about an axis that is not of unit length is about that axis all the same.
  expectNear(math::angleAxis(90, {0, 3, 0}) * vec3::forward, math::angleAxis(90, vec3::up) * vec3::forward);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},     {{0, 370, 0}, {0, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    expectNear(math::eulerAngles(math::euler(c.in)), c.out, 1e-2f);
  }
}

// One angle read alone has the bits eulerAngles gives it, through the gimbal lock and turns that are
// not of unit length.
TEST(Math, OneEulerAngleAloneIsThatOfAllThree) {
  const Quaternion turns[] = {math::identity(),
                              math::euler({30, 45, 60}),
                              math::euler({-10, 200, 5}),
                              math::euler({90, 30, 0}),
                              math::euler({-90, 0, 45}),
                              math::euler({89.9995f, 12, 3}),
                              Quaternion(2, 0.3f, -1, 0.5f),
                              Quaternion(-1, 0, -0.0f, 0),
                              Quaternion(0.0f, -0.0f, 1, 0)};
  for (const Quaternion& q : turns) {
    const Vector3 all = math::eulerAngles(q);
    const float x = math::eulerAngleX(q), y = math::eulerAngleY(q);
    EXPECT_TRUE(std::memcmp(&x, &all.x, sizeof x) == 0) << q.w << " " << q.x << " " << q.y << " " << q.z;
    EXPECT_TRUE(std::memcmp(&y, &all.y, sizeof y) == 0) << q.w << " " << q.x << " " << q.y << " " << q.z;
  }
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  Quaternion q = math::lookRotation({1, 0, 0}, vec3::up);
  expectNear(q * vec3::forward, {1, 0, 0});
  expectNear(q * vec3::up, vec3::up);
  // Up parallel to forward still gives a rotation onto forward.
  expectNear(math::lookRotation(vec3::up, vec3::up) * vec3::forward, vec3::up);
  // A zero forward is the identity.
  expectNear(math::lookRotation({0, 0, 0}) * vec3::forward, vec3::forward);
}

TEST(Math, FromToRotationIncludingOpposites) {
  expectNear(math::fromToRotation(vec3::forward, vec3::right) * vec3::forward, vec3::right);
  expectNear(math::fromToRotation(vec3::forward, vec3::back) * vec3::forward, vec3::back);
}

TEST(Math, SignedAngleIsPositiveForTurnsTowardTheRight) {
  // Forward to right is a turn toward the right seen from above: positive about +Y.
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::right, vec3::up), 90.0f, 1e-3f);
  EXPECT_NEAR(math::signedAngle(vec3::right, vec3::forward, vec3::up), -90.0f, 1e-3f);
  EXPECT_NEAR(math::angle(vec3::forward, vec3::back), 180.0f, 1e-3f);
  EXPECT_EQ(math::angle({0, 0, 0}, vec3::forward), 0.0f);
}

TEST(Math, MoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(math::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  expectNear(math::moveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 4), {0, 0, 4});
  expectNear(math::moveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 1}, 4), {0, 0, 1});
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
  float velocity = 0, x = 0;
  float previous = 0;
  for (int i = 0; i < 120; ++i) {
    x = math::smoothDamp(x, 10.0f, velocity, 0.1f, 1e9f, 1.0f / 60.0f);
    EXPECT_LE(x, 10.0f);
    EXPECT_GE(x, previous);
    previous = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  Vector3 v{0, 0, 0}, p{0, 0, 0};
  for (int i = 0; i < 60; ++i) p = math::smoothDamp(p, Vector3{0, 5, 0}, v, 0.03f, 1e9f, 1.0f / 60.0f);
  expectNear(p, {0, 5, 0}, 1e-3f);
}

TEST(Math, LerpsClampAndDeltaAngleWraps) {
  EXPECT_FLOAT_EQ(math::lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(math::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(math::deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(math::deltaAngle(10.0f, 350.0f), -20.0f);
  Quaternion half = math::slerp(math::identity(), math::euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(math::eulerAngles(half).y, 45.0f, 1e-3f);
  Quaternion blend = math::lerp(math::identity(), math::euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(math::eulerAngles(blend).y, 45.0f, 1e-3f);
}

TEST(Math, ColourFromHexAndLerp) {
  EXPECT_EQ(Color::rgba8(255, 0, 0), Color::red());
  Color mid = math::lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 1.0f);
}

// A kept turn is angleAxis to the bit through a run of asks: the same step again, a new angle, a new
// axis, -0 after +0 (their sines differ in sign), a non-unit axis, and back to an earlier one.
TEST(Math, AKeptAxisTurnIsAngleAxisWhateverChanges) {
  struct Ask {
    float degrees;
    Vector3 axis;
  };
  const Ask asks[] = {{5, vec3::up},        {5, vec3::up},
                      {-5, vec3::up},       {-5, vec3::right},
                      {0.0f, vec3::right},  {-0.0f, vec3::right},
                      {-0.0f, vec3::right}, {33.3f, {1, 2, 3}},
                      {33.3f, {1, 2, 3}},   {33.3f, {1, 2, 3.0001f}},
                      {5, vec3::up}};
  math::KeptAxisTurn kept;
  for (const Ask& a : asks) {
    const Quaternion fresh = math::angleAxis(a.degrees, a.axis);
    EXPECT_TRUE(math::sameBits(kept.of(a.degrees, a.axis), fresh))
        << a.degrees << " about " << a.axis.x << " " << a.axis.y << " " << a.axis.z;
  }
}

}  // namespace
}  // namespace rr
