// Surface materials read from `.mat` files: shader kind, colours, texture, emission, transparency, sky.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/math.hpp"

namespace rr {

class Resources;
class Texture;

class MaterialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ShaderKind {
  Lit,          // diffuse + specular under the directional light and ambient light
  Unlit,        // colour x texture
  Sky,          // a gradient (top, horizon, bottom) or an equirectangular image around the camera
  Particle,     // billboards, alpha or additive
  Ui,           // UI graphics
  UiFlowLight,  // UI graphics with a moving light stripe (its parameters are named floats and colours)
};

std::string_view shaderKindName(ShaderKind kind);

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});
  // Reads a `.mat` JSON text; textures are loaded through `resources`. Throws MaterialError naming
  // `source` and the member at fault.
  static std::shared_ptr<Material> parse(std::string_view text, const std::string& source,
                                         Resources& resources);
  // A copy that can be changed without touching the original (a renderer's own material).
  std::shared_ptr<Material> clone() const;

  const std::string& name() const { return name_; }
  ShaderKind shader() const { return shader_; }
  void setShader(ShaderKind kind) { shader_ = kind; }

  Color color = Color::white();
  std::shared_ptr<Texture> texture;
  Vector2 tiling{1, 1};
  Vector2 offset{0, 0};
  Color emission = Color::black();
  float smoothness = 0.3f;
  bool transparent = false;
  bool doubleSided = false;
  bool additive = false;  // particles: add light instead of blending
  // Cut-out: fragments whose alpha is below `alphaCutoff` are not drawn (the rest is opaque).
  bool alphaTest = false;
  float alphaCutoff = 0.5f;
  // Blended with the colour weighted by alpha but the highlights at full strength (glass); otherwise a
  // blended surface fades as a whole.
  bool premultipliedAlpha = false;
  // Sky gradient: the colour straight up, at the horizon and straight down; `exponent` shapes the blend.
  Color skyTop{0.25f, 0.45f, 0.85f, 1};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
  Color skyBottom{0.35f, 0.35f, 0.4f, 1};
  float skyExponent = 1.0f;
  int renderQueue = 2000;  // draw order: below 2500 opaque, from 2500 on blended back to front

  // Named shader parameters ("_Power", "_FlowlightColor", ...), as effects set them each frame.
  void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  float getFloat(std::string_view name, float fallback = 0) const;
  void setColor(std::string_view name, const Color& value);
  Color getColor(std::string_view name, const Color& fallback = Color::white()) const;
  bool hasFloat(std::string_view name) const { return floats_.count(std::string(name)) != 0; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  bool blended() const { return transparent || shader_ == ShaderKind::Particle || renderQueue >= 2500; }

 private:
  ShaderKind shader_;
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace rr
