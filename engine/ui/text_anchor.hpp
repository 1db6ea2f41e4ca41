// Where content sits inside a rect: the nine anchors of text alignment and list child alignment.
#pragma once
#include "engine/math/math.hpp"
#include "engine/ui/ui_fields.hpp"

namespace rr {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The anchor as fractions of the rect: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vector2 anchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  const int column = i % 3, row = i / 3;  // the anchors run in rows of three
  return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace rr

RR_ENUM_FIELD(rr::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
