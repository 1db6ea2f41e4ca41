// Axis-aligned 2D rectangles and edge offsets, as the UI layout uses them.
#pragma once
#include <algorithm>

#include "engine/math/math.hpp"

namespace rr {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect minMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so that a point on the border of two touching rects hits both.
  bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Rect intersect(const Rect& o) const {
    Vector2 lo{std::max(x, o.x), std::max(y, o.y)};
    Vector2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
    return minMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Padding inside a layout: left, right, top, bottom.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace rr
