// Lights.
#include "engine/render/light.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/render_system.hpp"

namespace rr {

// Exposes a light's settings as named fields, and ties its direction to its transform and its
// registration to being enabled.
void Light::describeFields(FieldList<Light>& fields) {
  fields.add("type", &Light::type)
      .add("color", &Light::color)
      .add("intensity", &Light::intensity)
      .add("shadows", &Light::shadows);
}

Vector3 Light::direction() const { return transform()->forward(); }

// onDisable() looks the system up again, so the same one must still be current.
void Light::onEnable() { RenderSystem::current().add(this); }
void Light::onDisable() { RenderSystem::current().remove(this); }

}  // namespace rr
