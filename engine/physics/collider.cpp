// Collider base: registration with the physics world and the shared fields.
#include "engine/physics/collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_world.hpp"

namespace rr {

// Ties a collider's life to the physics world: enabling registers it, disabling removes it. The
// setters store their value and then go through shapeChanged, which reaches the world only while
// world_ is set, so on an unregistered collider the value is just stored.
void Collider::describeFields(FieldList<Collider>& fields) {
  fields.add("isTrigger", &Collider::isTrigger_)
      .add("friction", &Collider::friction_)
      .add("bounciness", &Collider::bounciness_);
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  friction_ = friction;
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  shapeChanged();
}

// The search starts at the collider's own object, so its own body wins over an ancestor's. An
// object whose body is disabled is passed over and the walk goes on upward.
Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

void Collider::onEnable() { gameObject()->scene().engine().system<PhysicsWorld>().detail().add(*this); }

void Collider::onDisable() {
  if (world_) world_->remove(*this);
}

}  // namespace rr
