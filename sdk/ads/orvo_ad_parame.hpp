// The ad and widget request record: location, parent node, margins, size, scale, screen, language, colour.
#pragma once
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/math.hpp"

namespace OrvoAdComponent {

class OrvoAdParame {
 public:
  int location = 0;
  bool isTimeRefresh = false;
  // Node under which the SDK's own views are placed; null for the SDK canvas.
  rr::Ref<rr::Transform> parent;
  // Margins from the parent's edges and the size; -1 means unset.
  float left = -1;
  float top = -1;
  float right = -1;
  float bottom = -1;
  float width = -1;
  float height = -1;
  float scale = 1;
  // The screen in pixels when the record was made.
  int winSizeWidth = 0;
  int winSizeHeight = 0;
  std::string language = "zh";
  rr::Color color{0, 0, 0, 1};

  OrvoAdParame();
  OrvoAdParame(int location, bool isTimeRefresh);
  OrvoAdParame(rr::Transform* parent, float left, float top, float right, float bottom);
  OrvoAdParame(rr::Transform* parent, float left, float top, float right, float bottom, float scale);

  // "adParame: #location=4  #parent=... #left=-1 ..." for logs.
  std::string ToString() const;
  // The record as one JSON object with the field names as members (the Java side's argument).
  std::string toJsonText() const;
};

}  // namespace OrvoAdComponent
