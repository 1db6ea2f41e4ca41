// The GLSL text of a UI material's fragment program, a ".glsl" file of the data. It reads `in vec2 vUv`
// (the picture's own texture coordinates), `in vec4 vColor` and `uniform sampler2D uMainTex`, and
// writes `out vec4 fragColor`; its other uniforms are the material's values.
#pragma once
#include <string>

namespace rr {

struct UiShaderSource {
  std::string path;
  std::string text;
};

}  // namespace rr
