// The physics world of one engine: steps the simulation on the fixed step, sends contact messages,
// holds the collision switches and answers ray casts.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/math/mesh_data.hpp"

namespace rr {

class Collider;
class Rigidbody;
namespace physics_detail {
class World;
}

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, if any
  GameObject* gameObject() const;
};

enum class TriggerQuery { Ignore, Collide };

class PhysicsWorld : public EngineSystem {
 public:
  // Shapes closer than this count as touching, so resting contacts do not flicker.
  static constexpr float kContactOffset = 0.01f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  int order() const override { return -100; }
  void onFixedStep(float dt) override;
  // Shows interpolated rigid bodies at their pose for this frame's time.
  void onUpdate() override;

  Vector3 gravity() const;
  void setGravity(const Vector3& gravity);

  // Collision matrix between layers; every pair collides at the start. Throws std::out_of_range
  // for a layer outside 0..31, or std::invalid_argument for an unknown layer name.
  void setLayerCollision(int layerA, int layerB, bool enabled);
  void setLayerCollision(std::string_view layerA, std::string_view layerB, bool enabled);
  bool layerCollision(int layerA, int layerB) const;

  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  // The first collider hit along the ray, within `maxDistance` (direction need not be unit).
  std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = kInfinity,
                                    std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::Collide);

  // Takes in colliders and rigid bodies added, changed or moved since the last step. Steps and
  // ray casts do it themselves.
  void syncTransforms();

  // Collision meshes (their trees and edge angles) are built on a worker thread from when their
  // collider is registered, so a level's are built while it loads; a step or query that finds none
  // ready for a body it builds (a body rebuilt at a new scale, say) builds it itself.
  struct MeshBuilds {
    int prepared = 0;     // colliders registered or given their mesh, built off the step
    int takenAhead = 0;   // of those, the ones that took a build asked by prepareMeshes
    int ahead = 0;        // builds started by prepareMeshes
    int heldAhead = 0;    // of those, the ones held now for a collider yet to come
    int builtInStep = 0;  // built by a step or query
  };
  MeshBuilds meshBuilds() const;
  // Starts building the collision data of meshes that colliders are yet to be given (a piece not
  // loaded yet), so that the first mesh collider registered with one of these very meshes (the same
  // object, at any scale) finds it built. Builds of an earlier list that this one lacks and no
  // collider took are dropped: the world holds at most the last list.
  void prepareMeshes(std::vector<std::shared_ptr<const MeshData>> meshes);

  physics_detail::World& detail() { return *world_; }

 private:
  std::unique_ptr<physics_detail::World> world_;
};

// Game-code access to the current engine's physics world.
class Physics {
 public:
  static PhysicsWorld& world();
  static std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = PhysicsWorld::kInfinity,
                                           std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                           TriggerQuery triggers = TriggerQuery::Collide) {
    return world().raycast(origin, direction, maxDistance, layerMask, triggers);
  }
  static void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true) {
    world().ignoreCollision(a, b, ignore);
  }
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    world().setLayerCollision(layerA, layerB, !ignore);
  }
  static bool getIgnoreLayerCollision(int layerA, int layerB) {
    return !world().layerCollision(layerA, layerB);
  }
  static void setLayerCollision(std::string_view layerA, std::string_view layerB, bool enabled) {
    world().setLayerCollision(layerA, layerB, enabled);
  }
  static Vector3 gravity() { return world().gravity(); }
  static void setGravity(const Vector3& gravity) { world().setGravity(gravity); }
};

}  // namespace rr
