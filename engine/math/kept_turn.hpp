// A turn about an axis, kept while its angle and axis stay the same to the bit: an object that turns
// by the same step at every frame or physics step needs its sine and cosine once.
#pragma once
#include <bit>
#include <cstdint>

#include "engine/math/math.hpp"
#include "engine/math/same_bits.hpp"

namespace rr::math {

class KeptAxisTurn {
 public:
  // angleAxis(degrees, axis), to the bit.
  const Quaternion& of(float degrees, const Vector3& axis) {
    if (!known_ || std::bit_cast<std::uint32_t>(degrees) != std::bit_cast<std::uint32_t>(degrees_) ||
        !sameBits(axis, axis_)) {
      turn_ = angleAxis(degrees, axis);
      degrees_ = degrees;
      axis_ = axis;
      known_ = true;
    }
    return turn_;
  }

 private:
  bool known_ = false;
  float degrees_ = 0;
  Vector3 axis_{0, 0, 0};
  Quaternion turn_{1, 0, 0, 0};
};

}  // namespace rr::math
