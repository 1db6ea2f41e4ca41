/*
 * Recomputes the ball's motion only when the velocity's bits change; otherwise the stored result
 * is returned.
 */
#include "gameplay/ball_motion.hpp"

#include "engine/math/same_bits.hpp"

namespace m = rr::math;

// The reference is to the cache's own member, so a later call with another velocity changes what
// it shows.
const BallMotion& BallMotionCache::of(const rr::Vector3& velocity) {
  if (known_ && m::sameBits(velocity, motion_.velocity)) return motion_;
  known_ = true;
  motion_.velocity = velocity;
  motion_.speed = m::magnitude(velocity);
  motion_.direction = m::normalized(velocity);
  motion_.level = m::normalized(m::projectOnPlane(motion_.direction, rr::vec3::up));
  return motion_;
}
