// Fill shapes of filled images: bars and radial sweeps as triangle-fan polygons.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_image.hpp"

namespace rr {
namespace {
// Turns a fill method, origin, amount and direction into the outline of the visible part of an
// image. fillPolygon clamps the amount and asks unitFill for a shape in the unit square, where
// bars are plain quads and the radial methods go through radial. Each unit point is then mapped
// onto both the area and the uv rect, so a partial fill cuts the picture instead of squeezing it.
constexpr float kDeg = math::kDeg2Rad;

// Where a ray from `c` (inside or on the unit square) at angle `a` leaves the square.
Vector2 boundaryPoint(Vector2 c, float a) {
  Vector2 d{std::cos(a), std::sin(a)};
  // In floats, cos of 90 degrees comes out near -4e-8, not 0. For a centre on the left edge, -c.x
  // / d.x would then give t = 0 and collapse the point onto the centre.
  if (std::abs(d.x) < 1e-6f) d.x = 0;
  if (std::abs(d.y) < 1e-6f) d.y = 0;
  float t = 1e9f;
  if (d.x > 0) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < 0) t = std::min(t, -c.x / d.x);
  if (d.y > 0) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < 0) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

// A sweep from angle `start` through `sweep` radians (negative: clockwise) about `c`, in unit coordinates.
std::vector<Vector2> radial(Vector2 c, float start, float sweep) {
  std::vector<Vector2> pts{c, boundaryPoint(c, start)};
  float dir = sweep < 0 ? -1.0f : 1.0f, span = std::abs(sweep);
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    Vector2 v = k - c;
    if (glm::dot(v, v) < 1e-12f) continue;
    // Angle from start to the corner, measured in the sweep's direction. fmod keeps the sign of
    // its input, so negative results are moved up into one full turn. Example: centre (0, 0),
    // start 90 degrees, sweep -67.5: corner (1, 1) lies at 45, so rel is 45 and it is kept, while
    // (1, 0) gives 90 and is dropped.
    float rel = std::fmod(dir * (std::atan2(v.y, v.x) - start), 2 * math::kPi);
    if (rel < 0) rel += 2 * math::kPi;
    // Corners at either end of the sweep are left out because the boundary points already cover
    // them.
    if (rel > 1e-5f && rel < span - 1e-5f) corners.push_back({rel, k});
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rel, k] : corners) pts.push_back(k);
  pts.push_back(boundaryPoint(c, start + sweep));
  return pts;
}

std::vector<Vector2> unitFill(FillMethod method, int origin, float amount, bool clockwise) {
  // Bars have two origins and radial fills four, so the clamp also keeps o inside the tables
  // below.
  int o = std::clamp(origin, 0, method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3);
  float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case FillMethod::Horizontal: {
      float x0 = o == 0 ? 0 : 1 - amount, x1 = o == 0 ? amount : 1;
      return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    case FillMethod::Vertical: {
      float y0 = o == 0 ? 0 : 1 - amount, y1 = o == 0 ? amount : 1;
      return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
    }
    case FillMethod::Radial90: {
      const Vector2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float low[4] = {0, -90, 180, 90};  // the quarter of directions that lies inside
      // A clockwise sweep starts at the far side of the same quarter. Origin 1 runs from -90 up to
      // 0 degrees, or clockwise from 0 down to -90.
      float start = (clockwise ? low[o] + 90 : low[o]) * kDeg;
      return radial(centre[o], start, turn * amount * 90 * kDeg);
    }
    case FillMethod::Radial180: {
      const Vector2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float low[4] = {0, -90, 180, 90};
      float start = (clockwise ? low[o] + 180 : low[o]) * kDeg;
      return radial(centre[o], start, turn * amount * 180 * kDeg);
    }
    case FillMethod::Radial360: {
      const float start[4] = {-90, 0, 90, 180};
      return radial({0.5f, 0.5f}, start[o] * kDeg, turn * amount * 360 * kDeg);
    }
  }
  return {};
}
}  // namespace

std::vector<UiVertex> fillPolygon(const Rect& area, const Rect& uv, FillMethod method, int origin,
                                  float amount, bool clockwise) {
  amount = math::clamp01(amount);
  if (amount <= 0) return {};
  std::vector<UiVertex> out;
  for (Vector2 u : unitFill(method, origin, amount, clockwise))
    out.push_back({area.min() + u * area.size(), uv.min() + u * uv.size()});
  return out;
}

}  // namespace rr
