// Registration of the physics components for templates and add-by-name.
#include "engine/physics/register_physics_types.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rr {

void registerPhysicsTypes() {
  auto& registry = ComponentRegistry::instance();
  registry.add<Rigidbody>("Rigidbody");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
}

}  // namespace rr
