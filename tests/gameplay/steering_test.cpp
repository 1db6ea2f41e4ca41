// The swipe rule: clamps, the touch branch's halving, the ramp and the push in the air.
#include <gtest/gtest.h>

#include "gameplay/ball_steering.hpp"

namespace {

using rr::Vector3;

struct SteerCase {
  const char* name;
  bool desktop, grounded;
  float dx, dy, ramp;
  Vector3 sideTorque, forwardTorque, airForce;
  bool damp;
};

// Rig facing +Z, right +X; torque about -forward is (0, 0, -1) per unit.
const SteerCase kCases[] = {
    // Touch, ground, 20 units sideways: x clamped to 15, then x 0.6 (ramp full).
    {"touch_clamp_x", false, true, 20, 0, 1, {0, 0, -15 * 0.6f * 1000}, {0, 0, 0}, {0, 0, 0}, false},
    // Touch, swipe down: y negative and halved; the spin is damped.
    {"touch_down_halved", false, true, 0, -4, 1, {0, 0, 0}, {-2 * 1000.0f, 0, 0}, {0, 0, 0}, true},
    // Touch, swipe up weaker than the sideways part: halved.
    {"touch_up_weaker_halved", false, true, 10, 3, 1, {0, 0, -6000}, {1500, 0, 0}, {0, 0, 0}, false},
    // Touch, swipe up stronger than the sideways part: kept.
    {"touch_up_kept", false, true, 2, 5, 1, {0, 0, -1200}, {5000, 0, 0}, {0, 0, 0}, false},
    // Desktop with the editor's torque x10, both axes clamped to 15.
    {"desktop_clamp", true, true, -30, 40, 1, {0, 0, 150000}, {150000, 0, 0}, {0, 0, 0}, false},
    // Desktop, ramp from 0: one frame at 1/60 s gives 10/60 of the strength.
    {"desktop_ramp", true, true, 1, 0, 0, {0, 0, -10000.0f / 6}, {0, 0, 0}, {0, 0, 0}, false},
    // In the air: only the horizontal push along the swipe, min(|swipe|, 3) x 3000 on desktop.
    {"desktop_air", true, false, 0, 5, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 9000}, false},
    // Touch in the air: ramp x 3000 whatever the swipe's size.
    {"touch_air", false, false, 8, 0, 1, {0, 0, 0}, {0, 0, 0}, {3000, 0, 0}, false},
};

class SteerTable : public ::testing::TestWithParam<SteerCase> {};

void expectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
  EXPECT_NEAR(a.z, b.z, 0.5f);
}

TEST_P(SteerTable, PushesAsTheSwipeAsks) {
  const SteerCase& c = GetParam();
  SteerInput in;
  in.desktop = c.desktop;
  in.pressed = true;
  in.dx = c.dx;
  in.dy = c.dy;
  in.grounded = c.grounded;
  in.dt = 1.0f / 60;
  float a = std::sqrt(c.dx * c.dx + c.dy * c.dy);
  in.swipeWorld = a > 0 ? Vector3{c.dx, 0, c.dy} / a : Vector3{0, 0, 0};
  SteerTuning tuning;
  if (c.desktop) tuning.AddTorqueScale = 10;
  SteerOutput out = steerBall(in, tuning, c.ramp);
  expectNear(out.sideTorque, c.sideTorque);
  expectNear(out.forwardTorque, c.forwardTorque);
  expectNear(out.airForce, c.airForce);
  EXPECT_EQ(out.dampSpin, c.damp);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SteerTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SteerRamp, FallsOffWhenReleasedTwiceAsFastOnTouch) {
  SteerInput in;
  in.dt = 0.1f;
  in.desktop = true;
  EXPECT_NEAR(steerBall(in, {}, 0.5f).addIncrement, 0.4f, 1e-6f);
  in.desktop = false;
  EXPECT_NEAR(steerBall(in, {}, 0.5f).addIncrement, 0.3f, 1e-6f);
  EXPECT_EQ(steerBall(in, {}, 0.1f).addIncrement, 0.0f);
}

}  // namespace
