// Rigidbody: settings, velocities and forces, kept in Bullet once the world has built the body.
#include "engine/physics/rigidbody.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/physics/bullet_world.hpp"

namespace rr {

using physics_detail::toBt;
using physics_detail::toRr;

// Keeps a body's settings in the component and, once it is registered, tells the world of changes
// to mass, damping, gravity or kind. Velocities live in the fields until a Bullet body exists,
// then in that body. Forces and torques are summed per mode and wait for the world. Enabling only
// registers the component, so world_ can be set while body_ is still null, and the methods must
// work in that state.
void Rigidbody::describeFields(FieldList<Rigidbody>& fields) {
  fields
      .custom("mass",
              [](Rigidbody& rb, const Json& j, FieldReader&) {
                float mass = FieldReader::readFloat(j);
                // Written as a negated comparison so that NaN, which fails every comparison, is
                // rejected too.
                if (!(mass > 0) || !std::isfinite(mass))
                  throw FieldError(format("mass must be a finite number above 0, not {}", mass));
                rb.mass_ = mass;
              })
      .add("drag", &Rigidbody::drag_)
      .add("angularDrag", &Rigidbody::angularDrag_)
      .add("useGravity", &Rigidbody::useGravity_)
      .add("isKinematic", &Rigidbody::isKinematic_)
      .add("interpolation", &Rigidbody::interpolation_)
      .add("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
}

void Rigidbody::checkFinite(const Vector3& v, const char* what) const {
  // Callers run this before storing anything, so a throw leaves velocities and force sums as they
  // were.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw std::invalid_argument(format("{} for the rigid body on '{}' is not finite ({}, {}, {})", what,
                                       gameObject() ? gameObject()->path() : "(no object)", v.x, v.y, v.z));
}

void Rigidbody::setMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass))
    throw std::invalid_argument(
        format("mass of the rigid body on '{}' must be a finite number above 0, not {}",
               gameObject() ? gameObject()->path() : "(no object)", mass));
  mass_ = mass;
  // False means the body stays dynamic or kinematic as it was: its settings are applied again
  // without pairing it anew.
  if (world_) world_->rigidbodyChanged(*this, false);
}

void Rigidbody::setDrag(float drag) {
  // A negative drag becomes 0, and so does NaN, because std::max returns its first argument when
  // the comparison fails.
  drag_ = std::max(0.0f, drag);
  if (world_) world_->rigidbodyChanged(*this, false);
}

void Rigidbody::setAngularDrag(float angularDrag) {
  angularDrag_ = std::max(0.0f, angularDrag);
  if (world_) world_->rigidbodyChanged(*this, false);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (world_) world_->rigidbodyChanged(*this, false);
}

void Rigidbody::setKinematic(bool kinematic) {
  // Setting the same value again must not reach the lines below, which would stop a moving body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // These are the values for a body not yet built; the world clears the live ones in
  // rigidbodyChanged.
  velocity_ = angularVelocity_ = Vector3{0, 0, 0};
  if (world_) world_->rigidbodyChanged(*this, true);
}

void Rigidbody::setInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

Vector3 Rigidbody::velocity() const { return body_ ? toRr(body_->object->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const Vector3& velocity) {
  checkFinite(velocity, "velocity");
  velocity_ = velocity;
  if (body_ && !isKinematic_) {
    body_->object->setLinearVelocity(toBt(velocity));
    // A zero velocity does not wake a sleeping body.
    if (velocity != Vector3{0, 0, 0}) body_->object->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? toRr(body_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& radiansPerSecond) {
  checkFinite(radiansPerSecond, "angular velocity");
  angularVelocity_ = radiansPerSecond;
  if (body_ && !isKinematic_) {
    body_->object->setAngularVelocity(toBt(radiansPerSecond));
    if (radiansPerSecond != Vector3{0, 0, 0}) body_->object->activate(true);
  }
}

void Rigidbody::accumulate(std::array<Vector3, 4>& into, const Vector3& amount, ForceMode mode,
                           const char* what) {
  checkFinite(amount, what);
  // Comes after the finite check, so a NaN force throws even on a kinematic body.
  if (isKinematic_ || amount == Vector3{0, 0, 0}) return;
  // The mode is the index, so two Force calls of (0, 5, 0) and (0, 3, 0) leave (0, 8, 0) in entry
  // 0.
  into[static_cast<std::size_t>(mode)] += amount;
  forcesPending_ = true;
  if (body_) physics_detail::wake(*body_->object);
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) { accumulate(forces_, force, mode, "force"); }

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
  accumulate(torques_, torque, mode, "torque");
}

Vector3 Rigidbody::position() const {
  // Called before body_ is read, because a rebuild can replace the body it points to.
  if (world_) world_->rebuild();
  return body_ ? world_->anchorPose(*body_).position : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (world_) world_->rebuild();
  return body_ ? world_->anchorPose(*body_).rotation : transform()->rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (world_) world_->rebuild();
  if (!body_) return transform()->position();
  physics_detail::Pose anchor = world_->anchorPose(*body_);
  // The offset is in the object's axes. With offset (0, 1, 0) and a quarter turn about z, the
  // centre lies at position + (-1, 0, 0).
  return anchor.position + anchor.rotation * body_->offset;
}

Vector3 Rigidbody::inertiaTensor() const {
  if (world_) world_->rebuild();
  // The body stores inertia for mass 1, so a unit value of 0.4 at mass 5 gives 2.
  return body_ ? body_->unitInertia * mass_ : Vector3{0, 0, 0};
}

bool Rigidbody::isSleeping() const { return body_ && body_->object->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
  if (body_) body_->object->activate(true);
}

void Rigidbody::onEnable() { gameObject()->scene().engine().system<PhysicsWorld>().detail().add(*this); }

void Rigidbody::onDisable() {
  // The world clears this pointer when it is destroyed, so disabling afterwards does nothing.
  if (world_) world_->remove(*this);
}

}  // namespace rr
