// Saturating additions and subtractions of the counters the player builds up.
#include "engine/math/saturating.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace rr::math {
namespace {

// Checks a table of 32-bit sums and differences, where a result outside the range has to stop at
// the nearest limit.
TEST(Saturating, StopsAtTheLimitsInsteadOfWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t a, b, sum, difference;
  };
  // 0 - kMin would be 2147483648, one above kMax, so it stops there; -1 - kMin is exactly kMax and
  // needs no limiting.
  const std::vector<Case> cases = {
      {1, 2, 3, -1},
      {kMax, 1, kMax, kMax - 1},
      {kMax - 5, 10, kMax, kMax - 15},
      {kMin, -1, kMin, kMin + 1},
      {kMin, 1, kMin + 1, kMin},
      {0, kMin, kMin, kMax},
      {-1, kMin, kMin, kMax},
      {kMax, kMax, kMax, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(saturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
  // Fails the build if the addition cannot be evaluated at compile time.
  static_assert(saturatingAdd(kMax, 1) == kMax);
}

}  // namespace
}  // namespace rr::math
