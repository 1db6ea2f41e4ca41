// Equality to the bit of vectors and quaternions: a cheaper test than the comparisons for values that
// are copies when unchanged, and the right one where -0 and +0 lead to different results.
#pragma once
#include <cstring>

namespace rr::math {

template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(sizeof(T) == T::length() * sizeof(typename T::value_type), "padding would be compared");
  // The bits are the point (-0 counts as a change, a copied NaN as none), so the check does not apply.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace rr::math
