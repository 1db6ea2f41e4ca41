// Base of the collider components: trigger switch, surface material, and the shape they describe.
#pragma once
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/mesh_data.hpp"

namespace rr {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Body;
class World;
}  // namespace physics_detail

// A collider's shape in its object's local space (the object's scale applies on top).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2;       // capsule, end to end
  int direction = 1;      // capsule axis: 0 X, 1 Y, 2 Z
  const MeshData* mesh = nullptr;
};

// Colliders on an object with a Rigidbody, or below one, move with it as one compound body; the
// others stay where their transform puts them (moving them by code moves them as kinematic bodies).
class Collider : public Component {
 public:
  static void describeFields(FieldList<Collider>& fields);

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Friction and bounciness of two touching colliders are averaged.
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The enabled rigid body on this object or the nearest ancestor that has one, or null.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Tells the world to rebuild this collider's body before the next step or query.
  void shapeChanged();

 private:
  friend class physics_detail::World;

  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;

  physics_detail::World* world_ = nullptr;  // set while registered
  physics_detail::Body* body_ = nullptr;
  int childIndex_ = 0;
  std::uint32_t serial_ = 0;  // changes at each registration, so contact pairs of an old life never match
};

}  // namespace rr
