// Catmull-Rom paths.
#include "toolkit/catmull_rom_path.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

// Turns a list of points into a curve and a table of running lengths, sampled at even steps of t
// in each segment. The constructor fills the table once, and nothing here changes it or the points
// later. Reading by length searches the table for a segment and t, then evaluates the curve there;
// reading by segment share needs no table.
CatmullRomPath::CatmullRomPath(std::vector<rr::Vector3> points) : points_(std::move(points)) {
  if (points_.size() < 2)
    throw std::invalid_argument("a path needs at least two points, got " + std::to_string(points_.size()));
  // One entry for the start plus 24 per segment: three points make two segments and 49 entries.
  cumulative_.reserve(
      static_cast<std::size_t>(segmentCount()) * static_cast<std::size_t>(kSamplesPerSegment) + 1);
  cumulative_.push_back(0);
  rr::Vector3 previous = points_.front();
  for (int s = 0; s < segmentCount(); ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const rr::Vector3 p = segmentPoint(s, static_cast<float>(k) / kSamplesPerSegment);
      cumulative_.push_back(cumulative_.back() + rr::math::distance(previous, p));
      previous = p;
    }
}

rr::Vector3 CatmullRomPath::segmentPoint(int segment, float t) const {
  const auto n = static_cast<int>(points_.size());
  auto at = [&](int i) -> rr::Vector3 {
    // Mirrors the neighbour through the end point to get the missing control point: ends at x = 0
    // and 2 give -2.
    if (i < 0) return points_[0] * 2.0f - points_[1];
    if (i >= n) return points_[n - 1] * 2.0f - points_[n - 2];
    return points_[static_cast<std::size_t>(i)];
  };
  const rr::Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet exactly at the
  // points.
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

rr::Vector3 CatmullRomPath::atSegmentShare(float share) const {
  const float scaled = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(segmentCount());
  // A share of 1 would give a segment past the last, so the last is kept and its t becomes 1.
  const int segment = std::min(static_cast<int>(scaled), segmentCount() - 1);
  return segmentPoint(segment, scaled - static_cast<float>(segment));
}

rr::Vector3 CatmullRomPath::atLength(float share) const {
  const float total = length();
  if (total <= 0) return points_.front();
  const float wanted = std::clamp(share, 0.0f, 1.0f) * total;
  auto upper = std::lower_bound(cumulative_.begin(), cumulative_.end(), wanted);
  if (upper == cumulative_.begin()) return points_.front();
  if (upper == cumulative_.end()) return points_.back();
  const auto i = static_cast<int>(upper - cumulative_.begin());
  const float before = cumulative_[static_cast<std::size_t>(i - 1)];
  const float span = *upper - before;
  // Position in samples, with the part between two entries taken as linear. Halfway between
  // entries 29 and 30 gives 29.5, which is segment 1 at t = 5.5/24, about 0.23.
  const float sample = static_cast<float>(i - 1) + (span > 0 ? (wanted - before) / span : 0.0f);
  const int segment = std::min(static_cast<int>(sample) / kSamplesPerSegment, segmentCount() - 1);
  return segmentPoint(segment, sample / kSamplesPerSegment - static_cast<float>(segment));
}

float CatmullRomPath::lengthShareOfPoint(int index) const {
  const float total = length();
  // When all points coincide there is no length to divide by, so points are spread evenly by
  // index.
  if (total <= 0) return static_cast<float>(index) / static_cast<float>(segmentCount());
  return cumulative_[static_cast<std::size_t>(std::clamp(index, 0, segmentCount())) *
                     static_cast<std::size_t>(kSamplesPerSegment)] /
         total;
}
