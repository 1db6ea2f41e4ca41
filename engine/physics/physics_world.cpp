// The physics world as an engine system, and the static access for game code.
#include "engine/physics/physics_world.hpp"

#include "engine/log/format.hpp"
#include "engine/physics/bullet_world.hpp"

namespace rr {

// Passes calls on to a world object that the constructor creates for the engine and the wrapper
// owns until it is destroyed. The engine drives it from two sides: the fixed step advances the
// simulation and the frame update interpolates. Switches, ray casts and mesh preparation go
// through unchanged, while layer names are first turned into indices. Game code comes in through
// the static access, which looks up the current engine's system on each call and stores nothing.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

PhysicsWorld::PhysicsWorld(Engine& engine) : world_(std::make_unique<physics_detail::World>(engine)) {}
// Defaulted here, not in the header, because the header only declares World and deleting it
// through the unique_ptr needs the full type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onFixedStep(float dt) { world_->step(dt); }
void PhysicsWorld::onUpdate() { world_->interpolate(); }

Vector3 PhysicsWorld::gravity() const { return world_->gravity(); }
void PhysicsWorld::setGravity(const Vector3& gravity) { world_->setGravity(gravity); }

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool enabled) {
  world_->setLayerCollision(layerA, layerB, enabled);
}

void PhysicsWorld::setLayerCollision(std::string_view layerA, std::string_view layerB, bool enabled) {
  // A negative index means an unknown name. Both are checked before the switch is made, so a bad
  // second name changes nothing.
  int a = LayerMask::nameToLayer(layerA);
  int b = LayerMask::nameToLayer(layerB);
  for (auto [layer, name] : {std::pair{a, layerA}, std::pair{b, layerB}})
    if (layer < 0) throw std::invalid_argument(format("unknown layer '{}' in a collision switch", name));
  world_->setLayerCollision(a, b, enabled);
}

bool PhysicsWorld::layerCollision(int layerA, int layerB) const {
  // The integer setter leaves its range check to World::setLayerCollision; this query makes its
  // own before the indices are passed on.
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
    throw std::out_of_range(format("layers {} and {}: each must be in 0..31", layerA, layerB));
  return world_->layerCollision(layerA, layerB);
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  world_->ignoreCollision(a, b, ignore);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return world_->isIgnoring(a, b);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                TriggerQuery triggers) {
  return world_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

PhysicsWorld::MeshBuilds PhysicsWorld::meshBuilds() const { return world_->meshBuilds(); }

void PhysicsWorld::prepareMeshes(std::vector<std::shared_ptr<const MeshData>> meshes) {
  world_->prepareMeshes(std::move(meshes));
}

void PhysicsWorld::syncTransforms() { world_->sync(false); }

PhysicsWorld& Physics::world() { return Engine::current().system<PhysicsWorld>(); }

}  // namespace rr
