/*
 * Handles contacts with three kinds of course piece. The start gate keeps a shrinking number for
 * the debug log, a box destroys itself on the dead zone, and a spring adds velocity to the ball's
 * rigid body. Entry to the gate or a spring counts only for the player's collider.
 */
#include "gameplay/course_pads.hpp"

#include "engine/log/format.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/pickups.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/debugger.hpp"

void StartStop::onTriggerEnter(rr::Collider& other) {
  if (!isPlayerCollider(other)) return;
  Debugger::Log("碰到起点，速度衰减");
  isEndCollide = true;
  rr::Rigidbody* body = other.attachedRigidbody();
  playerSpeed = body ? body->maxAngularVelocity() : 0;
}

void StartStop::onTriggerStay(rr::Collider& other) {
  if (!isEndCollide || !isPlayerCollider(other)) return;
  // Only this copy shrinks, tenfold per call (50, 5, 0.5); the body's own limit is untouched.
  playerSpeed *= 0.1f;
  Debugger::Log(rr::format("衰减中----{}", playerSpeed));
}

void StartStop::onTriggerExit(rr::Collider& other) {
  if (isPlayerCollider(other)) isEndCollide = false;
}

void Obj_Box::onCollisionEnter(const rr::Collision& collision) {
  if (collision.gameObject && collision.gameObject->name() == CollisionName::dead) rr::destroy(gameObject());
}

void Obj_Spring::describeFields(rr::FieldList<Obj_Spring>& fields) {
  fields.add("addForce", &Obj_Spring::addForce);
}

void Obj_Spring::onTriggerEnter(rr::Collider& other) {
  if (!isPlayerCollider(other)) return;
  isEat = true;
  PlayServices::current().playSound("Trampoline", false);
  // A player collider without a rigid body still triggers the sound but isn't thrown.
  if (rr::Rigidbody* body = other.attachedRigidbody())
    body->addForce(addForce, rr::ForceMode::VelocityChange);
}

void Obj_Spring::onTriggerExit(rr::Collider&) { isEat = false; }
