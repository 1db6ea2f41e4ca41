// A graphic's own drawing program: a UI fragment program of the data (the resource path of its GLSL text,
// "Shaders/UI_Flowlight") with the values of its uniforms. Graphics without one draw with the standard
// UI program.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/math/math.hpp"

namespace rr {

struct UiMaterial {
  std::string shader;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;

  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  void SetColor(const std::string& name, const Color& value) { colors[name] = value; }
};

}  // namespace rr
