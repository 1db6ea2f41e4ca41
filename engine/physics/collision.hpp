// What a collision message tells its receiver: the other collider, contact points and velocities.
#pragma once
#include <vector>

#include "engine/math/math.hpp"

namespace rr {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of contact, seen from the receiving side.
struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};  // unit, pointing from the other collider toward the receiver's
  float separation = 0;     // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Handed to onCollisionEnter/Stay/Exit; the pointers are valid during the call only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its rigid body, if it has one
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;  // empty on exit
  // Velocity of the other body minus that of the receiver's, before this step resolved the contact.
  Vector3 relativeVelocity{0, 0, 0};
  // Total impulse the solver applied at the contacts this step, pushing the receiver away.
  Vector3 impulse{0, 0, 0};

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace rr
