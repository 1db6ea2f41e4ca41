// Lights. The renderer uses the brightest enabled directional light, plus the ambient light.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"

namespace rr {

class Light : public Component {
 public:
  enum class Type { Directional, Point };
  static void describeFields(FieldList<Light>& fields);

  Type type = Type::Directional;
  Color color = Color::white();
  float intensity = 1;
  bool shadows = true;

  // Direction the light travels (the object's forward).
  Vector3 direction() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace rr
