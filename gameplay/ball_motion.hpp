// The ball's speed and directions of travel, worked out once per velocity: the update and late
// update of the ball ask for them up to six times between two physics steps, with the same velocity.
#pragma once
#include "engine/math/math.hpp"

struct BallMotion {
  rr::Vector3 velocity{0, 0, 0};
  float speed = 0;
  rr::Vector3 direction{0, 0, 0};  // unit, or zero when nearly still
  rr::Vector3 level{0, 0, 0};      // the direction flattened onto the ground plane, unit or zero
};

class BallMotionCache {
 public:
  // The same results as computing them from `velocity` afresh (they are kept while it is the same
  // to the bit: -0 and +0 count as different).
  const BallMotion& of(const rr::Vector3& velocity);

 private:
  bool known_ = false;
  BallMotion motion_;
};
