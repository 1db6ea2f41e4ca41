/*
 * Answers questions about a polyline course: which stretch is nearest to a point, where a given
 * distance ahead lies, and how long the line is. A Place from nearest feeds pointAhead, and awake
 * first checks the arrays against each other.
 */
#include "gameplay/course_path.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/log/format.hpp"

using rr::Vector3;

void CoursePath::describeFields(rr::FieldList<CoursePath>& fields) {
  fields.add("points", &CoursePath::points)
      .add("speeds", &CoursePath::speeds)
      .add("halfWidths", &CoursePath::halfWidths)
      .add("marks", &CoursePath::marks);
}

// The optional arrays may be empty; otherwise they need one entry per point.
void CoursePath::awake() {
  std::size_t n = points.size();
  if ((!speeds.empty() && speeds.size() != n) || (!halfWidths.empty() && halfWidths.size() != n) ||
      (!marks.empty() && marks.size() != n))
    throw std::invalid_argument(
        rr::format("course line on '{}': {} points but {} speeds, {} half widths, {} marks",
                   gameObject()->path(), n, speeds.size(), halfWidths.size(), marks.size()));
}

CoursePath::Place CoursePath::nearest(const Vector3& p, int from, int window) const {
  Place best;
  // If the window holds no segment, this huge distance comes back as the sign of no match.
  best.distance = 1e30f;
  int last = std::min(size() - 2, from + window);
  for (int i = std::max(0, from); i <= last; ++i) {
    Vector3 a = points[i], ab = points[i + 1] - a;
    float len2 = rr::math::dot(ab, ab);
    // Two equal points would divide by zero, so t stays 0.
    float t = len2 > 0 ? std::clamp(rr::math::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = rr::math::distance(p, a + ab * t);
    if (d < best.distance) best = {i, t, d};
  }
  if (size() == 1) best = {0, 0, rr::math::distance(p, points[0])};
  return best;
}

Vector3 CoursePath::pointAhead(const Place& place, float ahead) const {
  if (points.empty()) return {0, 0, 0};
  if (size() == 1) return points[0];
  int i = place.segment;
  Vector3 at = rr::math::lerp(points[i], points[i + 1], place.t);
  while (i + 1 < size()) {
    float left = rr::math::distance(at, points[i + 1]);
    // With points at 0, 4 and 10 m, going 5 m on from 1 m uses 3 m to reach 4, then ends at 6.
    if (left >= ahead) return at + rr::math::normalized(points[i + 1] - at) * ahead;
    ahead -= left;
    at = points[++i];
  }
  return points.back();
}

float CoursePath::length() const {
  float total = 0;
  for (int i = 0; i + 1 < size(); ++i) total += rr::math::distance(points[i], points[i + 1]);
  return total;
}
