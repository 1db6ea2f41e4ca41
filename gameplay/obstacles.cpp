/*
 * Keeps the moving parts of the course in motion: three components turn a transform about one of
 * its own axes, and one carries its object between two points. Hammer and Obj_QiaoQiaoBan turn
 * their object's first child, looked up in start, and reverse by flipping `left` when an angle
 * passes a limit; without a child they do nothing. Cylinder moves with the physics step, the
 * others with frame time.
 */
#include "gameplay/obstacles.hpp"

#include "engine/core/transform.hpp"
#include "engine/math/same_bits.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {
rr::Transform* firstChild(rr::Transform* t) { return t->childCount() > 0 ? t->child(0) : nullptr; }
// rotate(axis, degrees, Space::Self) with the turn kept: the same product.
void turnSelf(rr::Transform& t, const rr::Quaternion& turn) { t.setLocalRotation(t.localRotation() * turn); }
}  // namespace

void Hammer::describeFields(rr::FieldList<Hammer>& fields) {
  fields.add("isCircle", &Hammer::isCircle)
      .add("Speed", &Hammer::Speed)
      .add("MaxRota", &Hammer::MaxRota)
      .add("startRotaNum", &Hammer::startRotaNum)
      .add("left", &Hammer::left);
}

void Hammer::start() {
  body = firstChild(transform());
  curRota = {0, 0, 0};
}

void Hammer::update() {
  rr::Transform* b = body.get();
  if (!b) return;
  float dt = rr::Time::deltaTime();
  if (isCircle) {
    // A Speed of 2 gives 100 degrees a second.
    turnSelf(*b, spin_.of(Speed * 50 * dt, rr::vec3::up));
    return;
  }
  float t = m::clamp(dt * Speed, 0, 1);
  float y = bodyYaw(*b);
  if (left) {
    float end = startRotaNum - MaxRota;
    b->setLocalEulerAngles({curRota.x, m::lerp(y, end, t), curRota.z});
    // Each frame covers only a share of the remaining angle, so the end itself may never be
    // reached; 3 degrees short of it counts. With startRotaNum 90 and MaxRota 45, the swing turns
    // back at 48 and at 132.
    if (bodyYaw(*b) <= end + 3) left = false;
  } else {
    float end = startRotaNum + MaxRota;
    b->setLocalEulerAngles({curRota.x, m::lerp(y, end, t), curRota.z});
    if (bodyYaw(*b) >= end - 3) left = true;
  }
}

// The swing reads the yaw after its write and again at the next frame's start: read again only
// when the rotation changed in between.
float Hammer::bodyYaw(const rr::Transform& b) {
  if (!m::sameBits(b.localRotation(), yawOf_)) {
    yawOf_ = b.localRotation();
    yaw_ = m::eulerAngleY(b.localRotation());
  }
  return yaw_;
}

void Obj_QiaoQiaoBan::describeFields(rr::FieldList<Obj_QiaoQiaoBan>& fields) {
  fields.add("Speed", &Obj_QiaoQiaoBan::Speed)
      .add("MaxRota", &Obj_QiaoQiaoBan::MaxRota)
      .add("left", &Obj_QiaoQiaoBan::left);
}

void Obj_QiaoQiaoBan::start() {
  body = firstChild(transform());
  // The tilt is centred on the angle the child was placed with: at 45 with MaxRota 20, it reverses
  // at 25 and at 65.
  if (body) startRotaNum = body->localEulerAngles().x;
  curRota = {0, 0, 0};
}

void Obj_QiaoQiaoBan::update() {
  rr::Transform* b = body.get();
  if (!b) return;
  float step = Speed * rr::Time::deltaTime();
  if (left) {
    turnSelf(*b, tip_.of(-step, rr::vec3::right));
    if (m::eulerAngleX(b->localRotation()) <= startRotaNum - MaxRota) left = false;
  } else {
    turnSelf(*b, tip_.of(step, rr::vec3::right));
    if (m::eulerAngleX(b->localRotation()) >= startRotaNum + MaxRota) left = true;
  }
}

void Cylinder::describeFields(rr::FieldList<Cylinder>& fields) { fields.add("speed", &Cylinder::speed); }

// `speed` is degrees per physics step, not per second: with steps of 0.02 s, a speed of 1 makes 50
// degrees a second.
void Cylinder::fixedUpdate() { turnSelf(*transform(), turn_.of(speed, rr::vec3::forward)); }

void MovingPlatform::describeFields(rr::FieldList<MovingPlatform>& fields) {
  fields.add("speed", &MovingPlatform::speed)
      .add("stopTime", &MovingPlatform::stopTime)
      .add("EndPosition", &MovingPlatform::EndPosition);
}

void MovingPlatform::start() {
  _rigidbody = gameObject()->getComponent<rr::Rigidbody>();
  StartPosition = transform()->localPosition();
  // The platform waits once at its start before the first trip.
  _StopTime = stopTime;
}

void MovingPlatform::update() {
  float dt = rr::Time::deltaTime();
  if (_StopTime > 0) {
    _StopTime -= dt;
    return;
  }
  // OnTheMove means heading back to the start. Both ends are local positions, relative to the
  // parent.
  Vector3 goal = OnTheMove ? StartPosition : EndPosition;
  Vector3 at = m::moveTowards(transform()->localPosition(), goal, speed * dt);
  transform()->setLocalPosition(at);
  // Exact comparison, so it depends on moveTowards returning the goal itself once a step would
  // reach it.
  if (at == EndPosition && !OnTheMove) {
    OnTheMove = true;
    _StopTime = stopTime;
  } else if (at == StartPosition && OnTheMove) {
    OnTheMove = false;
    _StopTime = stopTime;
  }
}
