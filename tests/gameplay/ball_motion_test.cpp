// The ball's kept speed and directions: a new velocity (even a zero of the other sign) is worked out
// again, and every answer is, to the bit, what computing it afresh gives.
#include "gameplay/ball_motion.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/same_bits.hpp"

namespace {

namespace m = rr::math;
using rr::Vector3;

void expectFresh(const BallMotion& got, const Vector3& v) {
  Vector3 dir = m::normalized(v);
  Vector3 level = m::normalized(m::projectOnPlane(dir, rr::vec3::up));
  EXPECT_TRUE(m::sameBits(got.velocity, v));
  float speed = m::magnitude(v);
  EXPECT_EQ(std::memcmp(&got.speed, &speed, sizeof speed), 0) << v.x << " " << v.y << " " << v.z;
  EXPECT_TRUE(m::sameBits(got.direction, dir)) << v.x << " " << v.y << " " << v.z;
  EXPECT_TRUE(m::sameBits(got.level, level)) << v.x << " " << v.y << " " << v.z;
}

TEST(BallMotionCache, FollowsEveryChangeOfTheVelocity) {
  BallMotionCache cache;
  const Vector3 velocities[] = {{0, 0, 0},     {3, -1, 4}, {3, -1, 4},    {3, -1, 4.0000005f}, {0, -9.8f, 0},
                                {-0.0f, 0, 0}, {0, 0, 0},  {1e-6f, 0, 0}, {-12, 0.5f, 7.25f},  {3, -1, 4}};
  for (const Vector3& v : velocities) {
    expectFresh(cache.of(v), v);
    expectFresh(cache.of(v), v);  // asked again, kept
  }
}

// A straight fall has no direction along the ground: the level direction is zero, not a NaN.
TEST(BallMotionCache, AFallHasNoLevelDirection) {
  BallMotionCache cache;
  const BallMotion& fall = cache.of({0, -20, 0});
  EXPECT_EQ(fall.speed, 20);
  EXPECT_TRUE(m::sameBits(fall.level, Vector3{0, 0, 0}));
}

}  // namespace
