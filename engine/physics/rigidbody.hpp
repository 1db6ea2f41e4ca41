// A body moved by the physics world: mass, damping, gravity, kinematic switch, forces and torques.
#pragma once
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace rr {

namespace physics_detail {
struct Body;
class World;
}  // namespace physics_detail

enum class ForceMode {
  Force,          // newtons, applied over the next fixed step
  Acceleration,   // like Force, ignoring mass
  Impulse,        // newton-seconds, at once at the next step
  VelocityChange  // like Impulse, ignoring mass
};

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

// Forces and torques added between two fixed steps add up and act in the next one. Adding a
// non-zero force wakes a sleeping body. Velocities are in world space, angular ones in rad/s.
class Rigidbody : public Component {
 public:
  static constexpr float kDefaultMaxAngularVelocity = 7;

  static void describeFields(FieldList<Rigidbody>& fields);

  float mass() const { return mass_; }
  // Throws std::invalid_argument naming this object for a mass that is not above 0.
  void setMass(float mass);
  // Linear damping: each step the velocity is divided by 1 + drag x step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // A kinematic body is moved only by its transform, pushes dynamic bodies, and ignores forces.
  // Switching resets both velocities to zero.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  // With interpolation the transform shows the pose between the two last fixed steps at frame time.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation interpolation);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);

  Vector3 velocity() const;
  void setVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& radiansPerSecond);
  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The simulated pose of the object (not the interpolated one its transform may show).
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const;
  // Principal moments of inertia about the centre of mass.
  Vector3 inertiaTensor() const;

  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class physics_detail::World;
  void checkFinite(const Vector3& v, const char* what) const;
  void accumulate(std::array<Vector3, 4>& into, const Vector3& amount, ForceMode mode, const char* what);

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  float maxAngularVelocity_ = kDefaultMaxAngularVelocity;

  // Velocities before the body exists, and the forces waiting for the next step.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  // Indexed by ForceMode.
  std::array<Vector3, 4> forces_{}, torques_{};
  bool forcesPending_ = false;

  physics_detail::World* world_ = nullptr;  // set while registered
  physics_detail::Body* body_ = nullptr;
};

}  // namespace rr
