// Inside of the physics module: the Bullet world, its bodies and the contact tracker.
// Only files of this folder include it (it brings in Bullet).
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/same_bits.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/mesh_builder.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rr::physics_detail {

// The broadphase stretches a moving body's bounds this share of its half size ahead along its motion,
// so that a body moving a few centimetres a step is re-sorted and tested against the course's tree
// every few steps rather than every step (without it, that test is half of a step's cost).
inline constexpr float kBroadphasePrediction = 0.5f;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 toRr(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion toRr(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// An object's layer as an index into the layer tables (out-of-range layers count as layer 0).
inline int safeLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0; }

// Plain comparisons, where glm's compare each component through an absolute difference.
inline bool exactlyEqual(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool exactlyEqual(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

using math::sameBits;

// activate(true) without the call when it would change nothing: the body is awake and its sleep
// clock stands at zero (a rolling ball at every step).
inline void wake(btCollisionObject& object) {
  if (object.getActivationState() != ACTIVE_TAG || object.getDeactivationTime() != 0) object.activate(true);
}

struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Pose toPose(const btTransform& t) { return {toRr(t.getOrigin()), toRr(t.getRotation())}; }
// A root's world pose is its local one: read so, its matrix is not built for every step it moves.
inline Pose worldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation()};
  return {t.position(), t.rotation()};
}
inline Vector3 absScale(const Transform& t) { return glm::abs(t.parent() ? t.lossyScale() : t.localScale()); }

// One Bullet body: a rigid body's solid colliders (Rigid), or a single collider on its own
// (Single: static until its transform is moved, then kinematic).
struct Body {
  enum class Kind { Rigid, Single };
  Kind kind = Kind::Single;
  Rigidbody* rigidbody = nullptr;           // Rigid: the owner; Single: the rigid body it follows, if any
  std::vector<Collider*> colliders;         // in compound child order; null once removed
  std::vector<btCollisionShape*> leaves;    // the shape of each collider
  Transform* anchor = nullptr;              // the transform the body follows or drives
  const Transform* anchorParent = nullptr;  // Single: its parent when built (a new one may mean a new owner)
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<MeshShapeData> meshData;  // a mesh's arrays and edge angles (its tree is a shape above)
  bool compound = false;
  bool moving = false;             // Single: moved by its transform at least once (kinematic from then on)
  bool trigger = false;            // Single: its collider is a trigger
  bool dirty = false;              // rebuild before the next step
  bool showsInterpolated = false;  // the anchor shows an interpolated pose, not the simulated one
  unsigned long long seenChange = 0;
  Vector3 builtScale{1, 1, 1};
  Vector3 unitInertia{1, 1, 1};   // Rigid: principal inertia per kilogram
  Vector3 offset{0, 0, 0};        // anchor origin to body origin, in the anchor's rotation frame
  Vector3 stepVelocity{0, 0, 0};  // dynamic bodies: velocity at the start of the step
  Pose previous, current;         // interpolation: simulated anchor poses after the two last steps
  // Set by a move through the transform: the Bullet object's basis is the one of current.rotation
  // (whatever else sets the pose clears it), so a move without a turn keeps the basis.
  bool placed = false;
  // Single: a lone collider at the root without an offset, which a slide of its transform moves
  // without the general path (World::slide).
  bool slides = false;
  std::vector<int> layers;  // colliders' layers when the pairs were last filtered
  // Transforms watched for this body (its anchor, the objects of compound parts below it); the
  // world takes in their changes from the scene's list instead of polling every body.
  std::vector<Transform*> watched;
  unsigned syncMark = 0;   // the sync that last took in this body's changes
  bool aabbStale = false;  // moved since Bullet last computed its bounds (listed in aabbStale_)
  // Compound children on objects below the anchor: where they sit relative to it, and the change
  // count of their transform when that was taken, so game code can move them within the body.
  struct Part {
    unsigned long long seenChange = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
  };
  std::vector<Part> partPlaces;

  bool isDynamic() const { return kind == Kind::Rigid && rigidbody && !rigidbody->isKinematic(); }
  // What the broadphase filter needs first, kept in the Bullet object's user index so that the
  // common rejections (static against static) need not touch the body.
  enum FilterFlag { kDynamicFlag = 1, kTriggerFlag = 2, kRigidbodyFlag = 4 };
  int filterFlags() const {
    return (isDynamic() ? kDynamicFlag : 0) | (trigger ? kTriggerFlag : 0) | (rigidbody ? kRigidbodyFlag : 0);
  }
  bool isStatic() const { return kind == Kind::Single && !moving && !rigidbody; }
  Collider* colliderAt(int childIndex) const {
    if (!compound) return colliders.empty() ? nullptr : colliders[0];
    return childIndex >= 0 && childIndex < static_cast<int>(colliders.size()) ? colliders[childIndex]
                                                                              : nullptr;
  }
};

// Builds the Bullet shape of one collider at the given world scale; null when it has none. A mesh is
// made of its collision data, `mesh`, which moves into the body.
std::unique_ptr<btCollisionShape> buildLeafShape(const ColliderShape& shape, const Vector3& scale, Body& body,
                                                 std::unique_ptr<MeshShapeData> mesh = nullptr);
float shapeVolume(const btCollisionShape& shape);

class World;

// Touching pairs of colliders after each step, diffed against the step before into messages.
class ContactTracker {
 public:
  explicit ContactTracker(World& world) : world_(world) {}
  void gather(btCollisionDispatcher& dispatcher);
  void dispatch();
  void clear();

 private:
  // The components one side's messages go to, on the side's collider's object and on its rigid
  // body's object when that is another: found when the pair begins and kept while the pair lasts,
  // found again when either object is another one or its list of components changed.
  struct Receivers {
    Ref<GameObject> objects[2];
    std::uint32_t seen[2] = {0, 0};  // GameObject::componentsChange() when found
    std::vector<Ref<Component>> components[2];
    bool found = false;
  };
  struct Pair {
    Ref<Collider> a, b;
    std::uint32_t serialA = 0, serialB = 0;
    Ref<Rigidbody> rigidbodyA, rigidbodyB;
    bool trigger = false;
    int firstPoint = 0, pointCount = 0;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    Vector3 impulseOnA{0, 0, 0};
    std::uint64_t key = 0;
    Receivers receiversA, receiversB;
  };
  enum class Phase { Enter, Stay, Exit };
  static Component::ContactHook hookOf(Phase phase, bool trigger);
  static const char* hookName(Component::ContactHook hook);

  bool valid(const Pair& pair) const;
  void deliver(Pair& pair, Phase phase);
  void fillCollision(const Pair& pair, Phase phase, bool sideA);
  static void resolve(Receivers& receivers, GameObject* colliderObject, GameObject* bodyObject,
                      std::uint8_t hooks);
  // Finds the side's receivers (kept while the pair lasts); true when one of them takes `hook`.
  bool anyReceiver(Pair& pair, bool sideA, Component::ContactHook hook);
  template <class Call>
  void sendTo(Pair& pair, bool sideA, Component::ContactHook hook, Call&& call);

  World& world_;
  std::vector<Pair> current_, previous_;
  std::vector<ContactPoint> points_;  // of current_, seen from side A
  struct Found {
    std::size_t pair;
    ContactPoint point;
  };
  std::vector<Found> found_;  // scratch: the points of one manifold
  // Keys of previous_ with their index, sorted by key. Sorted vectors rather than hash maps here:
  // a step has a handful of pairs, and the vectors keep their storage from step to step.
  std::vector<std::pair<std::uint64_t, std::size_t>> previousIndex_;
  // Pairs close enough for the solver but not yet touching, with their velocities when they first
  // came close: the solver slows an approaching body before it touches, so the impact speed of an
  // enter is the one from then. approaching_ is sorted by key; approachingNext_ is filled in the
  // order the pairs are met, then sorted.
  struct Approach {
    std::uint64_t key;
    Vector3 velocityA, velocityB;
  };
  const Approach* findApproach(std::uint64_t key) const;
  std::vector<Approach> approaching_, approachingNext_;
  std::vector<char> matched_;
  Collision collision_;
};

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() { return engine_; }

  // Registration by the components' enable and disable hooks.
  void add(Rigidbody& rigidbody);
  void remove(Rigidbody& rigidbody);
  void add(Collider& collider);
  void remove(Collider& collider);
  void colliderChanged(Collider& collider);
  // Mass, damping, gravity or the kinematic switch of a rigid body changed.
  void rigidbodyChanged(Rigidbody& rigidbody, bool kinematicSwitched);

  // Rebuilds bodies whose make-up changed.
  void rebuild() {
    if (structureDirty_) rebuildStructure();
  }
  // Rebuilds, then takes in transforms moved by game code. Before a step, dynamic bodies shown
  // between steps go back to their simulated pose, and the bounds of moved bodies are left to it.
  void sync(bool beforeStep);
  void step(float dt);
  void interpolate();

  // The simulated pose of a rigid body's object (its transform's when game code moved it since).
  Pose anchorPose(const Body& body) const;

  Vector3 gravity() const { return gravity_; }
  void setGravity(const Vector3& gravity);
  void setLayerCollision(int layerA, int layerB, bool enabled);
  bool layerCollision(int layerA, int layerB) const { return (layerMatrix_[layerA] >> layerB) & 1u; }
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore);
  bool isIgnoring(const Collider& a, const Collider& b) const;
  bool collidersMayCollide(const Collider& a, const Collider& b) const;
  bool bodiesMayCollide(const Body& a, const Body& b) const;
  std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    std::uint32_t layerMask, TriggerQuery triggers);

  Vector3 velocityOf(const Body& body) const;
  void prepareMeshes(std::vector<std::shared_ptr<const MeshData>> meshes);
  PhysicsWorld::MeshBuilds meshBuilds() const {
    PhysicsWorld::MeshBuilds out = meshBuilds_;
    out.heldAhead = static_cast<int>(ahead_.size());
    return out;
  }
  static World* of(const Collider& c) { return c.world_; }
  static World* of(const Rigidbody& r) { return r.world_; }
  static std::uint32_t serialOf(const Collider& c) { return c.serial_; }
  float fixedDelta() const { return static_cast<float>(engine_.time().fixedDelta); }

 private:
  struct Filter : btOverlapFilterCallback {
    explicit Filter(World& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    World& world;
  };

  void rebuildStructure();
  Body* buildRigid(Rigidbody& rigidbody, const std::vector<Collider*>& members, Body* old);
  Body* buildSingle(Collider& collider, Rigidbody* follows, Body* old);
  void applyRigidSettings(Body& body);
  void destroyBody(Body* body);
  void prepareMesh(const Collider& collider);
  void dropMeshJob(const Collider& collider);
  std::unique_ptr<MeshShapeData> takeMesh(const Collider& collider);
  void addToWorld(Body& body);
  void refreshPairs(Body& body);
  void pullBody(Body& body, bool beforeStep);
  // The common move: a kinematic lone collider slid by code, not turned, rescaled, re-parented or
  // moved to another layer; its new place goes straight into the Bullet object. False when the
  // general path must take the change.
  bool slide(Body& body, bool beforeStep);
  [[gnu::noinline]] void staleAfterSlide(Body& body);  // out of the way of the slide's own registers
  void watch(Body& body, Transform* t);
  void unwatch(Body& body, Transform* t);
  void markAabbStale(Body& body) {
    staleBoundsValid_ = false;
    if (body.aabbStale) return;
    body.aabbStale = true;
    aabbStale_.push_back(&body);
  }
  struct StaleBounds {
    Body* body;
    btVector3 min, max;
  };
  const std::vector<StaleBounds>& staleBounds();
  void forgetStaleBounds();
  void pullParts(Body& body);
  bool layersChanged(Body& body);
  void refreshLists();
  void teleport(Body& body, const Pose& anchor);
  void moveKinematic(Body& body, const Pose& anchor);
  void applyForces(Body& body, float dt);
  void clampAngular(Body& body);
  void writeBack(Body& body);
  void setAnchorPose(Body& body, const Pose& pose);
  Pose bodyPoseFor(const Body& body, const Pose& anchor) const {
    if (exactlyEqual(body.offset, Vector3{0, 0, 0}))
      return anchor;  // the same pose, without turning a zero vector
    return {anchor.position + anchor.rotation * body.offset, anchor.rotation};
  }

  Engine& engine_;
  Filter filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  ContactTracker contacts_;

  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Collider*> colliders_;
  std::vector<std::unique_ptr<Body>> bodies_;
  // The dynamic bodies, rebuilt from bodies_ when listsDirty_.
  std::vector<Body*> dynamic_;
  // The bodies of each watched transform (its watch record points at its entry; the map's nodes
  // stay where they are).
  std::unordered_map<const Transform*, std::vector<Body*>> watching_;
  unsigned syncSerial_ = 0;
  // Bodies whose bounds in the broadphase are behind them (moved by code since the last step, or moved
  // by it), with their bounds now. Rays test these directly instead of updating the broadphase: a
  // query must leave the simulation as it was, or the game would roll differently whenever
  // something casts rays.
  std::vector<Body*> aabbStale_;
  std::vector<StaleBounds> staleBounds_;
  bool staleBoundsValid_ = false;
  bool steppedSinceQuery_ = false;
  bool listsDirty_ = false;
  bool structureDirty_ = false;
  std::uint32_t nextSerial_ = 1;

  // Collision meshes of registered mesh colliders being built off the step, each taken by the build
  // of its collider's body.
  MeshBuilder meshBuilder_;
  std::unordered_map<const Collider*, std::shared_ptr<MeshBuilder::Job>> meshJobs_;
  // Builds asked ahead of any collider (prepareMeshes), until a collider registered with the same
  // mesh takes one or the next list drops it.
  struct AheadBuild {
    std::shared_ptr<const MeshData> mesh;
    std::shared_ptr<MeshBuilder::Job> job;
  };
  std::vector<AheadBuild> ahead_;
  PhysicsWorld::MeshBuilds meshBuilds_;

  Vector3 gravity_{0, -9.81f, 0};
  std::uint32_t layerMatrix_[LayerMask::kLayerCount];
  std::unordered_set<std::uint64_t> ignored_;
};

}  // namespace rr::physics_detail
