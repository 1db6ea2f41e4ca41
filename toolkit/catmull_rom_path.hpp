// A smooth path through points: uniform Catmull-Rom segments, read by arc length (even speed) or by
// segment (each segment the same share of the time).
#pragma once
#include <vector>

#include "engine/math/math.hpp"

class CatmullRomPath {
 public:
  // Through `points` in order (at least two). The ends continue their first and last segments
  // straight, so the path neither overshoots nor bends back there. Throws std::invalid_argument for
  // fewer than two points.
  explicit CatmullRomPath(std::vector<rr::Vector3> points);

  const std::vector<rr::Vector3>& points() const { return points_; }
  int segmentCount() const { return static_cast<int>(points_.size()) - 1; }
  float length() const { return cumulative_.back(); }

  // The point at a share 0..1 of the path: of its length, or of its segments (segment i from i/n
  // to (i+1)/n).
  rr::Vector3 atLength(float share) const;
  rr::Vector3 atSegmentShare(float share) const;
  // The share of the length at which the path passes point i.
  float lengthShareOfPoint(int index) const;

  // The point `t` (0..1) along segment `segment`.
  rr::Vector3 segmentPoint(int segment, float t) const;

 private:
  static constexpr int kSamplesPerSegment = 24;

  std::vector<rr::Vector3> points_;
  // Length from the start at each sample: kSamplesPerSegment per segment, plus the start.
  std::vector<float> cumulative_;
};
