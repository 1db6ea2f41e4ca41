// The physics world's fixed step: taking in moved transforms, forces, stepping, writing poses back,
// interpolation and ray casts.
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_world.hpp"

namespace rr::physics_detail {
namespace {
// A transform-moved body that jumps further than this in one step was placed, not moved: it gets
// no velocity from the jump (which would fling whatever touches it).
constexpr float kTeleportDistance = 2.0f;
constexpr float kCosHalfTeleportAngle = 0.8776f;  // a turn of one radian

bool sameScale(const Vector3& a, const Vector3& b) {
  if (exactlyEqual(a, b)) return true;
  Vector3 d = glm::abs(a - b);
  return std::max(d.x, std::max(d.y, d.z)) <= 1e-6f * std::max(1.0f, std::max(a.x, std::max(a.y, a.z)));
}
}  // namespace

// Inlined into the sync loop, which runs it for every moved obstacle at every step. The scene
// reported a change of the anchor's position alone, so its rotation, scale, parent and layer are as
// the body last took them.
[[gnu::always_inline]] inline bool World::slide(Body& body, bool beforeStep) {
  // Placed: moved by its transform before, so kinematic already.
  if (!body.placed) return false;
  const Transform& anchor = *body.anchor;
  unsigned long long change = anchor.changeCount();
  if (change == body.seenChange) return true;
  const Vector3& position = anchor.localPosition();
  Vector3 jump = position - body.current.position;
  if (glm::dot(jump, jump) > kTeleportDistance * kTeleportDistance) return false;
  // In place: the setter would copy the whole transform onto itself to count a revision that
  // nothing in the simulation reads.
  body.object->getWorldTransform().setOrigin(toBt(position));
  body.current.position = position;
  body.seenChange = change;
  if (!beforeStep) staleAfterSlide(body);
  return true;
}

void World::staleAfterSlide(Body& body) { markAabbStale(body); }

void World::sync(bool beforeStep) {
  rebuild();
  // Only what game code changed: the scene lists the watched transforms that moved, were
  // re-parented or changed layer since the last sync.
  if (++syncSerial_ == 0) syncSerial_ = 1;
  engine_.scene().takeChangedTransforms([this, beforeStep](Transform* t, std::uint8_t kinds) {
    const auto* bodies = static_cast<const std::vector<Body*>*>(t->watch());
    if (!bodies) return;
    // A lone collider slid by code is the only body of its transform, and watches no other: it comes
    // once in a sync without the mark.
    if (kinds == Transform::kPositionChange && bodies->size() == 1) {
      Body* body = bodies->front();
      if (body->slides && slide(*body, beforeStep)) return;
    }
    for (Body* body : *bodies)
      if (body->syncMark != syncSerial_) {
        body->syncMark = syncSerial_;
        pullBody(*body, beforeStep);
      }
  });
  // A dynamic body shown between two steps is simulated from its last step's pose.
  if (beforeStep)
    for (Body* body : dynamic_)
      if (body->showsInterpolated && body->anchor->changeCount() == body->seenChange) {
        setAnchorPose(*body, body->current);
        body->showsInterpolated = false;
      }
  refreshLists();
  if (structureDirty_) rebuild();
}

bool World::layersChanged(Body& body) {
  bool changed = false;
  int* seen = body.layers.data();
  for (const Collider* c : body.colliders) {
    if (c) {
      int layer = c->gameObject()->layer();
      changed |= layer != *seen;
      *seen = layer;
    }
    ++seen;
  }
  return changed;
}

void World::pullParts(Body& body) {
  auto& compound = static_cast<btCompoundShape&>(*body.shape);
  const Transform& anchor = *body.anchor;
  for (std::size_t i = 0; i < body.colliders.size(); ++i) {
    const Collider* c = body.colliders[i];
    Body::Part& part = body.partPlaces[i];
    if (!c || c->transform() == &anchor || c->transform()->changeCount() == part.seenChange) continue;
    part.seenChange = c->transform()->changeCount();
    // The body's own motion changes the count too; only a change of place within the body counts.
    Quaternion toAnchor = glm::inverse(anchor.rotation());
    Vector3 position = toAnchor * (c->transform()->transformPoint(c->shape().center) - anchor.position());
    Quaternion rotation = glm::normalize(toAnchor * c->transform()->rotation());
    if (glm::length(position - part.position) < 1e-5f &&
        std::abs(glm::dot(rotation, part.rotation)) > 1 - 1e-7f)
      continue;
    part.position = position;
    part.rotation = rotation;
    compound.updateChildTransform(static_cast<int>(i),
                                  btTransform(toBt(rotation), toBt(position - body.offset)));
    body.object->activate(true);
  }
}

void World::pullBody(Body& body, bool beforeStep) {
  bool refilter = layersChanged(body);
  if (body.compound) pullParts(body);
  const Transform& anchor = *body.anchor;
  unsigned long long change = anchor.changeCount();
  // Unchanged: moved and put back by the physics itself, or only its layer changed.
  if (change != body.seenChange) {
    bool rebuilt = !sameScale(absScale(anchor), body.builtScale) ||
                   (body.kind == Body::Kind::Single && anchor.parent() != body.anchorParent);
    if (rebuilt) {
      // Rebuilt where the transform now is: at its new scale, or below the rigid body it may now join.
      body.dirty = true;
      structureDirty_ = true;
      return;
    }
    Pose pose = worldPose(anchor);
    body.showsInterpolated = false;
    if (body.isDynamic())
      teleport(body, pose);
    else
      moveKinematic(body, pose);
    body.seenChange = change;
    // The step computes the bounds of everything moved (moved bodies are awake) before it tests them.
    if (!beforeStep) markAabbStale(body);
  }
  if (refilter) refreshPairs(body);
}

const std::vector<World::StaleBounds>& World::staleBounds() {
  // A step computes the bounds before it integrates, so the bodies it moved are a step ahead of them.
  if (steppedSinceQuery_) {
    steppedSinceQuery_ = false;
    for (Body* body : dynamic_)
      if (body->object->isActive()) markAabbStale(*body);
  }
  if (!staleBoundsValid_) {
    staleBoundsValid_ = true;
    staleBounds_.clear();
    for (Body* body : aabbStale_) {
      StaleBounds b{body, {}, {}};
      body->object->getCollisionShape()->getAabb(body->object->getWorldTransform(), b.min, b.max);
      staleBounds_.push_back(b);
    }
  }
  return staleBounds_;
}

void World::forgetStaleBounds() {
  for (Body* body : aabbStale_) body->aabbStale = false;
  aabbStale_.clear();
  staleBounds_.clear();
  staleBoundsValid_ = true;
}

void World::teleport(Body& body, const Pose& anchor) {
  body.placed = false;
  body.object->setCenterOfMassTransform(toBt(bodyPoseFor(body, anchor)));
  body.object->activate(true);
  body.previous = body.current = anchor;
}

void World::moveKinematic(Body& body, const Pose& anchor) {
  btRigidBody& object = *body.object;
  if (body.kind == Body::Kind::Single && !body.moving) {
    // A static collider moved by code: from now on a kinematic body, so it pushes what it meets.
    body.moving = true;
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
    refreshPairs(body);  // Bullet lists kinematic bodies apart from static ones
    listsDirty_ = true;
  }
  // `current` holds the pose of the last step, so the jump is measured without matrix conversions.
  Vector3 jump = anchor.position - body.current.position;
  bool teleported = glm::dot(jump, jump) > kTeleportDistance * kTeleportDistance;
  btTransform target;
  if (body.placed && exactlyEqual(anchor.rotation, body.current.rotation)) {
    target.setBasis(object.getWorldTransform().getBasis());  // not turned: the basis stands
  } else {
    target.setRotation(toBt(anchor.rotation));
    teleported =
        teleported || std::abs(glm::dot(anchor.rotation, body.current.rotation)) < kCosHalfTeleportAngle;
    body.placed = true;
  }
  target.setOrigin(toBt(bodyPoseFor(body, anchor).position));
  if (teleported) object.setInterpolationWorldTransform(target);
  body.current = anchor;
  // Bullet derives the kinematic velocity from the last step's pose to this one.
  object.setWorldTransform(target);
}

void World::applyForces(Body& body, float dt) {
  Rigidbody& rb = *body.rigidbody;
  if (!rb.forcesPending_) return;
  rb.forcesPending_ = false;
  btRigidBody& object = *body.object;
  float invMass = 1.0f / rb.mass_;
  auto at = [](const std::array<Vector3, 4>& list, ForceMode mode) {
    return list[static_cast<std::size_t>(mode)];
  };
  const auto& f = rb.forces_;
  const auto& t = rb.torques_;
  Vector3 dv = (at(f, ForceMode::Force) * invMass + at(f, ForceMode::Acceleration)) * dt +
               at(f, ForceMode::Impulse) * invMass + at(f, ForceMode::VelocityChange);
  btVector3 dw =
      object.getInvInertiaTensorWorld() * toBt(at(t, ForceMode::Force) * dt + at(t, ForceMode::Impulse)) +
      toBt(at(t, ForceMode::Acceleration) * dt + at(t, ForceMode::VelocityChange));
  object.setLinearVelocity(object.getLinearVelocity() + toBt(dv));
  object.setAngularVelocity(object.getAngularVelocity() + dw);
  rb.forces_.fill(Vector3{0, 0, 0});
  rb.torques_.fill(Vector3{0, 0, 0});
  if (dv != Vector3{0, 0, 0} || !dw.fuzzyZero()) wake(object);
}

void World::clampAngular(Body& body) {
  btRigidBody& object = *body.object;
  float max = body.rigidbody->maxAngularVelocity_;
  btVector3 w = object.getAngularVelocity();
  float length2 = w.length2();
  if (length2 > max * max) object.setAngularVelocity(w * (max / std::sqrt(length2)));
}

void World::setAnchorPose(Body& body, const Pose& pose) {
  // The body takes its own write as seen; another body following the same transform (a trigger on
  // the rigid body's object) learns of it from the scene's list.
  const auto* watchers = static_cast<const std::vector<Body*>*>(body.anchor->watch());
  if (watchers && watchers->size() == 1 && watchers->front() == &body)
    body.anchor->setPositionAndRotationAsWatcher(pose.position, pose.rotation);
  else
    body.anchor->setPositionAndRotation(pose.position, pose.rotation);
  body.seenChange = body.anchor->changeCount();
}

void World::writeBack(Body& body) {
  clampAngular(body);
  // The two last poses are kept for every body, so interpolation can be switched on at any time.
  body.previous = body.current;
  if (!body.object->isActive()) return;
  body.placed = false;
  Pose pose = toPose(body.object->getWorldTransform());
  if (!exactlyEqual(body.offset, Vector3{0, 0, 0})) pose.position -= pose.rotation * body.offset;
  body.current = pose;
  setAnchorPose(body, pose);
}

void World::step(float dt) {
  sync(true);
  for (Body* body : dynamic_) {
    applyForces(*body, dt);
    clampAngular(*body);
    body->stepVelocity = toRr(body->object->getLinearVelocity());
  }
  world_->stepSimulation(dt, 0, dt);
  // Bullet has just computed the bounds of everything placed before the step.
  forgetStaleBounds();
  steppedSinceQuery_ = true;
  for (Body* body : dynamic_) writeBack(*body);
  contacts_.gather(*dispatcher_);
  contacts_.dispatch();
}

void World::interpolate() {
  const TimeState& time = engine_.time();
  if (time.fixedDelta <= 0) return;
  refreshLists();
  float alpha = -1;  // worked out for the first body shown between steps
  for (Body* dynamic : dynamic_) {
    Body& body = *dynamic;
    if (body.rigidbody->interpolation_ != RigidbodyInterpolation::Interpolate) continue;
    unsigned long long change = body.anchor->changeCount();
    if (change != body.seenChange) {
      // Placed by game code during this frame: shown there, and simulated from there.
      teleport(body, worldPose(*body.anchor));
      body.seenChange = change;
      markAabbStale(body);
      body.showsInterpolated = false;
      continue;
    }
    if (!body.object->isActive() && !body.showsInterpolated) continue;
    if (alpha < 0)
      alpha = static_cast<float>(std::clamp((time.time - time.fixedTime) / time.fixedDelta, 0.0, 1.0));
    setAnchorPose(body, {glm::mix(body.previous.position, body.current.position, alpha),
                         glm::slerp(body.previous.rotation, body.current.rotation, alpha)});
    body.showsInterpolated = true;
  }
}

Vector3 World::velocityOf(const Body& body) const {
  if (body.isDynamic()) return body.stepVelocity;
  if (body.isStatic()) return {0, 0, 0};
  return toRr(body.object->getLinearVelocity());
}

namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(std::uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
  bool accepts(const Collider* c) const {
    return c && ((mask >> safeLayer(c->gameObject()->layer())) & 1u) && (triggers || !c->isTrigger());
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* body =
        static_cast<const Body*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!body) return false;
    return std::any_of(body->colliders.begin(), body->colliders.end(),
                       [this](const Collider* c) { return accepts(c); });
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* body = static_cast<const Body*>(r.m_collisionObject->getUserPointer());
    // In a compound the piece hit is reported as the "triangle" index.
    int part = body->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = body->colliderAt(part);
    if (!accepts(c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    rigidbody = body->rigidbody;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  std::uint32_t mask;
  bool triggers;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  btVector3 normal{0, 1, 0};
};
}  // namespace

std::optional<RaycastHit> World::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         std::uint32_t layerMask, TriggerQuery triggers) {
  // Far enough for any course, near enough for single-precision hit fractions.
  constexpr float kLongestRay = 100000;
  Vector3 dir = math::normalized(direction);
  if (dir == Vector3{0, 0, 0} || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z))
    return {};
  float length = std::min(maxDistance, kLongestRay);
  // Changes since the last step or query are taken in first; with none pending (most rays of a
  // frame) the ray goes straight to the broadphase. Bodies that moved since their bounds there were
  // computed are tested on their own.
  if (structureDirty_ || engine_.scene().hasChangedTransforms()) sync(false);
  btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  RayCallback callback(layerMask, triggers == TriggerQuery::Collide);
  world_->rayTest(from, to, callback);
  const btTransform fromPlace(btQuaternion::getIdentity(), from), toPlace(btQuaternion::getIdentity(), to);
  for (const StaleBounds& stale : staleBounds()) {
    btScalar along = callback.m_closestHitFraction;
    btVector3 normal;
    btRigidBody* object = stale.body->object.get();
    if (!btRayAabb(from, to, stale.min, stale.max, along, normal) ||
        !callback.needsCollision(object->getBroadphaseHandle()))
      continue;
    btCollisionWorld::rayTestSingle(fromPlace, toPlace, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
  if (!callback.collider) return {};
  RaycastHit hit;
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = math::normalized(toRr(callback.normal));
  hit.collider = callback.collider;
  hit.rigidbody = callback.rigidbody;
  return hit;
}

}  // namespace rr::physics_detail
