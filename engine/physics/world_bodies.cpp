// The physics world's set-up, registration of components and the building of their bodies.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/colliders.hpp"

namespace rr::physics_detail {
namespace {
// Below these speeds (m/s, rad/s) for two seconds a body falls asleep; low, so a slowly rolling
// ball keeps rolling.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// A mesh at scale 1 is the bare tree shape and at other scales a wrapper, so both types have to be
// recognised.
bool isMesh(const btCollisionObject* object) {
  int type = object->getCollisionShape()->getShapeType();
  return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Leaf shapes carry their collider; a triangle of a mesh is a temporary shape, its object's is not.
Collider* colliderOf(const btCollisionObjectWrapper* wrap) {
  void* p = wrap->getCollisionShape()->getUserPointer();
  if (!p) p = wrap->getCollisionObject()->getCollisionShape()->getUserPointer();
  return static_cast<Collider*>(p);
}

// Called for contacts of compound and mesh bodies: smooths mesh seams and mixes the materials of
// the two colliders actually touching (a compound's children may differ).
bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                  const btCollisionObjectWrapper* w1, int part1, int index1) {
  // Bullet's edge adjustment expects the mesh side first, along with that side's part and triangle
  // index, hence the swapped arguments in the two branches.
  if (isMesh(w1->getCollisionObject()))
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (isMesh(w0->getCollisionObject()))
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  const Collider* a = colliderOf(w0);
  const Collider* b = colliderOf(w1);
  // A collider removed from a compound leaves its shape without a pointer; such a contact keeps
  // the values Bullet has already mixed.
  if (a && b) {
    cp.m_combinedFriction = (a->friction() + b->friction()) * 0.5f;
    cp.m_combinedRestitution = (a->bounciness() + b->bounciness()) * 0.5f;
  }
  return true;
}

btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Children of compound bodies are filtered one by one (layers, ignored pairs).
bool childShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  // A shape without a collider, such as one removed while its compound awaits a rebuild, is not
  // filtered here.
  if (!ca || !cb) return true;
  World* world = World::of(*ca);
  return !world || world->collidersMayCollide(*ca, *cb);
}

// Walks from the collider's own object towards the root and returns the nearest rigid body
// registered in this world. One that is not registered here is passed over and the search goes on
// upwards.
Rigidbody* ownerOf(const Collider& collider, const World& world) {
  for (Transform* t = collider.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && World::of(*rb) == &world) return rb;
  return nullptr;
}

// Triggers and meshes are left out of the rigid body's compound; buildSingle gives each a body of
// its own that follows the rigid body.
bool joinsCompound(const Collider& c) {
  return !c.isTrigger() && c.shape().kind != ColliderShape::Kind::Mesh;
}

}  // namespace

World::World(Engine& engine) : engine_(engine), filter_(*this), contacts_(*this) {
  // Each piece is given pointers to earlier ones, so they must be created in this order.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  broadphase_->setVelocityPrediction(kBroadphasePrediction);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(toBt(gravity_));
  // Static bodies keep their bounds; moved ones are kinematic and active, so theirs are updated.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Bit b of entry a says whether layers a and b collide. Both directions are stored, so a change
  // has to touch two entries.
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), LayerMask::kAll);
  // These Bullet hooks are global and shared by every World. The functions therefore keep no world
  // of their own; childShapesMayCollide finds it through the collider.
  gContactAddedCallback = contactAdded;
  gCalculateCombinedFrictionCallback = averageFriction;
  gCalculateCombinedRestitutionCallback = averageRestitution;
  gCompoundChildShapePairCallback = childShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = childShapesMayCollide;
}

World::~World() {
  // Nobody will take these builds any more, so those still queued are dropped.
  for (auto& [collider, job] : meshJobs_) meshBuilder_.cancel(*job);
  for (AheadBuild& build : ahead_) meshBuilder_.cancel(*build.job);
  contacts_.clear();
  while (!bodies_.empty()) destroyBody(bodies_.back().get());
  // Components can outlive the world. With a null world_, a later Rigidbody::onDisable does not
  // call back into it.
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->serial_ = 0;
  }
  for (Rigidbody* rb : rigidbodies_) rb->world_ = nullptr;
}

void World::add(Rigidbody& rb) {
  rb.world_ = this;
  rigidbodies_.push_back(&rb);
  // No body is built yet. The flag leaves that to rebuildStructure, so a rigid body and colliders
  // added together are built once, as a whole.
  structureDirty_ = true;
}

void World::remove(Rigidbody& rb) {
  std::erase(rigidbodies_, &rb);
  if (Body* body = rb.body_) {
    // Saved before the body goes, because buildRigid starts from these fields when the component
    // is enabled again.
    rb.velocity_ = toRr(body->object->getLinearVelocity());
    rb.angularVelocity_ = toRr(body->object->getAngularVelocity());
    destroyBody(body);
  }
  rb.world_ = nullptr;
  // The colliders it owned now need another owner or bodies of their own.
  structureDirty_ = true;
}

void World::add(Collider& c) {
  c.world_ = this;
  c.serial_ = nextSerial_++;
  // Zero marks an unregistered collider, so the counter steps over it when it comes round.
  if (nextSerial_ == 0) nextSerial_ = 1;
  colliders_.push_back(&c);
  structureDirty_ = true;
  prepareMesh(c);
}

void World::remove(Collider& c) {
  std::erase(colliders_, &c);
  dropMeshJob(c);
  if (Body* body = c.body_) {
    // A single body serves just this collider and goes with it, whereas a rigid body's shape may
    // still hold other colliders.
    if (body->kind == Body::Kind::Single) {
      destroyBody(body);
    } else {
      // The compound keeps the shape until its rebuild before the next step, anonymous from now on.
      for (std::size_t i = 0; i < body->colliders.size(); ++i)
        if (body->colliders[i] == &c) {
          // The slot is emptied, not erased, so that the remaining colliders keep matching their
          // leaves and child indices.
          body->colliders[i] = nullptr;
          body->leaves[i]->setUserPointer(nullptr);
        }
      // Its object may go before the compound is rebuilt.
      if (c.transform() != body->anchor) unwatch(*body, c.transform());
      body->dirty = true;
    }
  }
  c.body_ = nullptr;
  c.world_ = nullptr;
  c.serial_ = 0;
  structureDirty_ = true;
}

void World::colliderChanged(Collider& c) {
  // Needed because the list of members may be unchanged, and rebuildStructure would then keep the
  // old shape.
  if (c.body_) c.body_->dirty = true;
  structureDirty_ = true;
  prepareMesh(c);
}

namespace {
// Returns the address of the collider's own pointer, so it must not be kept past a change of mesh.
// Null stands for another kind of collider, no mesh, or fewer than three indices, which is less
// than one triangle.
const std::shared_ptr<const MeshData>* usableMesh(const Collider& c) {
  const auto* mesh = dynamic_cast<const MeshCollider*>(&c);
  if (!mesh || !mesh->mesh() || mesh->mesh()->indices.size() < 3) return nullptr;
  return &mesh->mesh();
}
}  // namespace

// Leaves the collider with one build job for its present mesh, or none if it has no usable mesh. A
// job for an earlier mesh is dropped first, then a build asked ahead is taken over if there is
// one, otherwise a new one is started.
void World::prepareMesh(const Collider& c) {
  const std::shared_ptr<const MeshData>* mesh = usableMesh(c);
  if (auto it = meshJobs_.find(&c); it != meshJobs_.end()) {
    if (mesh && it->second->mesh == *mesh) return;  // changed in another way: the build stands
    dropMeshJob(c);
  }
  if (!mesh) return;
  ++meshBuilds_.prepared;
  // Meshes are compared by address, so an equal copy does not match.
  auto ahead =
      std::find_if(ahead_.begin(), ahead_.end(), [&](const AheadBuild& b) { return b.mesh == *mesh; });
  if (ahead == ahead_.end()) {
    meshJobs_.emplace(&c, meshBuilder_.start(*mesh));
    return;
  }
  // Has to come before the next line, which moves the job pointer out of the entry.
  meshBuilder_.claim(*ahead->job);
  meshJobs_.emplace(&c, std::move(ahead->job));
  ahead_.erase(ahead);
  ++meshBuilds_.takenAhead;
}

// Works out the difference between the old list and the new one. If A and B were held and B and C
// are asked for, B moves over with its job, C is started, and A, left behind in ahead_, is
// cancelled.
void World::prepareMeshes(std::vector<std::shared_ptr<const MeshData>> meshes) {
  std::vector<AheadBuild> next;
  for (std::shared_ptr<const MeshData>& mesh : meshes) {
    // Unusable entries are skipped without an error, so one bad mesh does not stop the rest from
    // being prepared.
    if (!mesh || mesh->indices.size() < 3 || !checkMeshData(*mesh).empty()) continue;
    auto same = [&](const AheadBuild& b) { return b.mesh == mesh; };
    // A mesh listed twice gets one job. This test must precede the search in ahead_, where an
    // entry already moved over is no longer found.
    if (std::any_of(next.begin(), next.end(), same)) continue;
    if (auto kept = std::find_if(ahead_.begin(), ahead_.end(), same); kept != ahead_.end()) {
      next.push_back(std::move(*kept));
      ahead_.erase(kept);
      continue;
    }
    std::shared_ptr<MeshBuilder::Job> job = meshBuilder_.start(mesh, true);
    // The mesh pointer is given up only here, after start has received its own copy.
    next.push_back({std::move(mesh), std::move(job)});
    ++meshBuilds_.ahead;
  }
  for (AheadBuild& dropped : ahead_) meshBuilder_.cancel(*dropped.job);
  ahead_ = std::move(next);
}

// Does nothing for a collider without a job, so callers need not check first.
void World::dropMeshJob(const Collider& c) {
  auto it = meshJobs_.find(&c);
  if (it == meshJobs_.end()) return;
  meshBuilder_.cancel(*it->second);
  meshJobs_.erase(it);
}

// Hands over the prepared data if it belongs to the collider's present mesh and can still be
// taken; otherwise the mesh is built on the spot and counted as built in the step. Null means
// there is no usable mesh.
std::unique_ptr<MeshShapeData> World::takeMesh(const Collider& c) {
  const std::shared_ptr<const MeshData>* mesh = usableMesh(c);
  if (!mesh) return nullptr;
  if (auto it = meshJobs_.find(&c); it != meshJobs_.end()) {
    std::shared_ptr<MeshBuilder::Job> job = std::move(it->second);
    // The job leaves the map before it is taken, since its data can be had only once. A later
    // rebuild at another scale finds no job and builds the mesh itself.
    meshJobs_.erase(it);
    if (job->mesh == *mesh)
      if (std::unique_ptr<MeshShapeData> data = meshBuilder_.take(*job)) return data;
    meshBuilder_.cancel(*job);
  }
  ++meshBuilds_.builtInStep;
  return buildMeshShape(*mesh);
}

void World::watch(Body& body, Transform* t) {
  auto& bodies = watching_[t];
  bodies.push_back(&body);
  // The transform is given the address of the list inside watching_, so that entry may be erased
  // only after the watch is cleared, as unwatch does.
  t->setWatch(&bodies);
  body.watched.push_back(t);
}

void World::unwatch(Body& body, Transform* t) {
  auto at = std::find(body.watched.begin(), body.watched.end(), t);
  if (at == body.watched.end()) return;
  // Happens even if watching_ has no entry: the loop in destroyBody ends only because each call
  // shortens this list.
  body.watched.erase(at);
  auto it = watching_.find(t);
  if (it == watching_.end()) return;
  auto& list = it->second;
  // Other bodies may watch the same transform, so only this one is taken out and the watch stays
  // until the list is empty.
  list.erase(std::find(list.begin(), list.end(), &body));
  if (!list.empty()) return;
  t->setWatch(nullptr);
  watching_.erase(it);
}

// Takes the body out of Bullet and out of every list and back pointer that names it, then frees
// it. Callers must read whatever they need from the body beforehand, as buildRigid does with pose
// and velocities.
void World::destroyBody(Body* body) {
  if (body->object) world_->removeRigidBody(body->object.get());
  while (!body->watched.empty()) unwatch(*body, body->watched.back());
  if (body->aabbStale) {
    std::erase(aabbStale_, body);
    staleBoundsValid_ = false;
  }
  // Cleared only where the pointer still names this body, so a collider already given another body
  // keeps it.
  for (Collider* c : body->colliders)
    if (c && c->body_ == body) c->body_ = nullptr;
  if (body->kind == Body::Kind::Rigid && body->rigidbody && body->rigidbody->body_ == body)
    body->rigidbody->body_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.get() == body; });
  if (it != bodies_.end()) bodies_.erase(it);
  // The dynamic_ list holds bare pointers and may still name the freed body until refreshLists
  // runs.
  listsDirty_ = true;
}

void World::refreshLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  dynamic_.clear();
  for (auto& body : bodies_)
    if (body->isDynamic()) dynamic_.push_back(body.get());
}

void World::addToWorld(Body& body) {
  // Set before the body is added, because the broadphase filter reads these flags as soon as
  // Bullet looks for pairs.
  body.object->setUserIndex(body.filterFlags());
  // Group 1 with a full mask excludes nothing; the filter callback set in the constructor decides
  // instead.
  world_->addRigidBody(body.object.get(), 1, -1);
}

void World::refreshPairs(Body& body) {
  // Re-adding drops the body's pairs; the broadphase then finds them again through the filter.
  world_->removeRigidBody(body.object.get());
  addToWorld(body);
}

// Compares who should own each collider with the bodies that exist, and rebuilds only those that
// differ or are dirty. Rigid bodies come first because they take their members out of the bodies
// those had before; what remains gets single bodies.
void World::rebuildStructure() {
  structureDirty_ = false;
  std::vector<std::pair<Collider*, Rigidbody*>> owners;
  owners.reserve(colliders_.size());
  // Owners are looked up once for both passes. Without rigid bodies the walk up the hierarchy is
  // skipped.
  for (Collider* c : colliders_) owners.emplace_back(c, rigidbodies_.empty() ? nullptr : ownerOf(*c, *this));

  std::vector<Collider*> members;
  for (Rigidbody* rb : rigidbodies_) {
    members.clear();
    for (auto [c, owner] : owners)
      if (owner == rb && joinsCompound(*c)) members.push_back(c);
    Body* old = rb->body_;
    // The lists must match in order too. Both follow the order of registration, so an undisturbed
    // compound passes this test.
    if (old && !old->dirty && old->colliders == members) continue;
    buildRigid(*rb, members, old);
  }
  for (auto [c, owner] : owners) {
    if (owner && joinsCompound(*c)) continue;
    Body* old = c->body_;
    if (old && old->kind == Body::Kind::Single && !old->dirty && old->rigidbody == owner) continue;
    // An old compound is not handed over, since buildSingle would destroy it along with its other
    // colliders.
    buildSingle(*c, owner, old && old->kind == Body::Kind::Single ? old : nullptr);
  }
  refreshLists();
}

Pose World::anchorPose(const Body& body) const {
  // A transform changed since the body last took it in is newer than Bullet's pose, so it wins.
  if (body.anchor->changeCount() != body.seenChange) return worldPose(*body.anchor);
  Pose p = toPose(body.object->getWorldTransform());
  // Bullet's position is the body's centre, and the offset leads back to the object: centre (0, 2,
  // 0) and offset (0, 0.5, 0) without rotation give (0, 1.5, 0).
  p.position -= p.rotation * body.offset;
  return p;
}

// Builds the body of a rigid body from its member colliders, carrying over pose, velocities and
// interpolation state from the old one. Everything is read from `old` before it is destroyed. The
// result is an empty shape, one plain shape or a compound centred on its centre of mass.
Body* World::buildRigid(Rigidbody& rb, const std::vector<Collider*>& members, Body* old) {
  Pose anchor = old ? anchorPose(*old) : worldPose(*rb.transform());
  Vector3 velocity = rb.velocity_, angular = rb.angularVelocity_;
  Pose previous = anchor, current = anchor;
  bool showsInterpolated = false;
  if (old) {
    velocity = toRr(old->object->getLinearVelocity());
    angular = toRr(old->object->getAngularVelocity());
    previous = old->previous;
    current = old->current;
    showsInterpolated = old->showsInterpolated;
    destroyBody(old);
  }
  // A collider belongs to one body at a time, so members still held by another body have that one
  // destroyed.
  for (Collider* m : members)
    if (m->body_) destroyBody(m->body_);

  auto owned = std::make_unique<Body>();
  Body& body = *owned;
  body.kind = Body::Kind::Rigid;
  body.rigidbody = &rb;
  body.anchor = rb.transform();
  body.builtScale = absScale(*body.anchor);

  // Each collider's shape, placed relative to the rigid body's object (rotation frame, world units).
  struct Leaf {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 position;
    Quaternion rotation;
    float volume;
  };
  std::vector<Leaf> leaves;
  Pose objectPose = worldPose(*body.anchor);
  Quaternion toObject = glm::inverse(objectPose.rotation);
  for (Collider* m : members) {
    ColliderShape s = m->shape();
    Transform* t = m->transform();
    // Meshes never get here, as joinsCompound keeps them out, so there is no mesh data to pass.
    auto shape = buildLeafShape(s, absScale(*t), body);
    // Only the rotation is undone and the scale stays in: an object at (1, 0, 0) with a collider
    // centre at (3, 0, 0) gives (2, 0, 0) when not rotated.
    Vector3 position = toObject * (t->transformPoint(s.center) - objectPose.position);
    Quaternion rotation = glm::normalize(toObject * t->rotation());
    float volume = shapeVolume(*shape);
    shape->setUserPointer(m);
    // The collider, leaf and layer lists run in parallel, and childIndex_ is the shared index.
    body.colliders.push_back(m);
    body.leaves.push_back(shape.get());
    leaves.push_back({std::move(shape), position, rotation, volume});
  }
  float totalVolume = 0;
  Vector3 center{0, 0, 0};
  for (const Leaf& l : leaves) totalVolume += l.volume;
  // The centre of mass is weighted by volume: volumes 3 and 1 at x = 0 and x = 4 put it at x = 1.
  // If the total is almost zero, each leaf counts equally, which avoids a division by zero.
  for (const Leaf& l : leaves)
    center += l.position *
              (totalVolume > 1e-9f ? l.volume / totalVolume : 1.0f / static_cast<float>(leaves.size()));

  // This value stays for a rigid body without colliders, because an empty shape has no inertia to
  // offer.
  btVector3 inertia(1, 1, 1);
  if (leaves.empty()) {
    body.shape = std::make_unique<btEmptyShape>();
  } else if (leaves.size() == 1 && members[0]->gameObject() == rb.gameObject()) {
    // A collider on the rigid body's own object is not rotated against it, so its shape can serve
    // directly and its centre becomes the offset.
    body.shape = std::move(leaves[0].shape);
    body.offset = leaves[0].position;
    body.shape->calculateLocalInertia(1, inertia);
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    inertia.setZero();
    for (const Leaf& l : leaves) {
      Vector3 d = l.position - center;
      compound->addChildShape(btTransform(toBt(l.rotation), toBt(d)), l.shape.get());
      // Each child's share of the mass follows its volume; its inertia is turned into the body's
      // axes (diagonal kept) and moved to the centre of mass.
      float share = totalVolume > 1e-9f ? l.volume / totalVolume : 1.0f / static_cast<float>(leaves.size());
      btVector3 local;
      l.shape->calculateLocalInertia(share, local);
      btMatrix3x3 r(toBt(l.rotation));
      btMatrix3x3 turned = r.scaled(local) * r.transpose();
      // The parallel axis rule. A share of 0.5 at d = (3, 4, 0) adds 0.5 x (25 - 9) = 8 about x,
      // 4.5 about y and 12.5 about z.
      for (int i = 0; i < 3; ++i) inertia[i] += turned[i][i] + share * (glm::dot(d, d) - d[i] * d[i]);
    }
    for (std::size_t i = 0; i < leaves.size(); ++i)
      body.partPlaces.push_back(
          {members[i]->transform()->changeCount(), leaves[i].position, leaves[i].rotation});
    // The compound stores bare pointers to its children, so the body owns them. Moving the owners
    // leaves the addresses in body.leaves valid.
    for (Leaf& l : leaves) body.parts.push_back(std::move(l.shape));
    body.shape = std::move(compound);
    body.compound = true;
    body.offset = center;
  }
  // Kept for mass 1, so that a change of mass only needs a multiplication and no rebuild.
  body.unitInertia = toRr(inertia);
  for (std::size_t i = 0; i < members.size(); ++i) {
    members[i]->body_ = &body;
    members[i]->childIndex_ = static_cast<int>(i);
    body.layers.push_back(members[i]->gameObject()->layer());
  }

  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, body.shape.get(), inertia * rb.mass_);
  body.object = std::make_unique<btRigidBody>(info);
  body.object->setUserPointer(&body);
  // Placed before it is added to the world, so that Bullet first sees its bounds in the right
  // spot.
  body.object->setCenterOfMassTransform(toBt(bodyPoseFor(body, anchor)));
  body.object->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (!members.empty()) {
    // One value has to stand for the whole object; in a compound, contactAdded replaces it with
    // that of the child touched.
    body.object->setFriction(members[0]->friction());
    body.object->setRestitution(members[0]->bounciness());
  }
  // Bullet calls contactAdded only for objects with this flag.
  if (body.compound)
    body.object->setCollisionFlags(body.object->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  applyRigidSettings(body);
  // A kinematic body has just had its velocities zeroed by applyRigidSettings and keeps them so.
  if (!rb.isKinematic_) {
    body.object->setLinearVelocity(toBt(velocity));
    body.object->setAngularVelocity(toBt(angular));
  }
  // Carried over so that a rebuild in mid-motion does not make the interpolated pose jump.
  body.previous = previous;
  body.current = current;
  body.showsInterpolated = showsInterpolated;
  body.seenChange = body.anchor->changeCount();
  watch(body, body.anchor);
  // Colliders on child objects are watched as well, since moving one changes its place within the
  // shape.
  for (Collider* m : members)
    if (m->transform() != body.anchor) watch(body, m->transform());
  addToWorld(body);
  rb.body_ = &body;
  bodies_.push_back(std::move(owned));
  listsDirty_ = true;
  return &body;
}

// Builds the body of one collider outside any compound: static scenery, or a trigger or mesh that
// follows a rigid body. Returns null, with the old body already destroyed, when there is no shape
// to build.
Body* World::buildSingle(Collider& c, Rigidbody* follows, Body* old) {
  // Read before the old body goes. Once a collider counts as moving, its rebuilt body does too.
  bool moving = (old && old->moving) || follows;
  if (old) destroyBody(old);
  ColliderShape s = c.shape();
  Transform* t = c.transform();
  auto owned = std::make_unique<Body>();
  Body& body = *owned;
  body.kind = Body::Kind::Single;
  body.rigidbody = follows;
  body.anchor = t;
  body.anchorParent = t->parent();
  body.builtScale = absScale(*t);
  body.moving = moving;
  body.trigger = c.isTrigger();
  body.shape =
      buildLeafShape(s, body.builtScale, body, s.kind == ColliderShape::Kind::Mesh ? takeMesh(c) : nullptr);
  if (!body.shape) return nullptr;  // a mesh collider without triangles collides with nothing
  if (s.kind == ColliderShape::Kind::Mesh && follows && !follows->isKinematic() && !c.isTrigger())
    log::warn(
        format("MeshCollider on '{}' moves with rigid body '{}' but adds nothing to its motion: meshes "
               "collide only as static or kinematic surfaces",
               c.gameObject()->path(), follows->gameObject()->path()));
  body.shape->setUserPointer(&c);
  body.colliders.push_back(&c);
  body.leaves.push_back(body.shape.get());
  body.layers.push_back(c.gameObject()->layer());
  // Scale is included and rotation removed: centre (0, 0.5, 0) at scale 2 gives (0, 1, 0).
  body.offset = glm::inverse(t->rotation()) * (t->transformPoint(s.center) - t->position());

  // Mass 0 makes Bullet treat the object as static until the flags below say otherwise.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.get());
  body.object = std::make_unique<btRigidBody>(info);
  btRigidBody& object = *body.object;
  object.setUserPointer(&body);
  body.previous = body.current = worldPose(*t);
  object.setCenterOfMassTransform(toBt(bodyPoseFor(body, body.current)));
  object.setFriction(c.friction());
  object.setRestitution(c.bounciness());
  int flags = object.getCollisionFlags();
  if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.kind == ColliderShape::Kind::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Static and kinematic exclude each other, so one flag is replaced by the other.
  if (moving) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  // A kinematic body that fell asleep would no longer have its movement taken up.
  if (moving) object.forceActivationState(DISABLE_DEACTIVATION);
  body.seenChange = t->changeCount();
  body.slides = !follows && !body.anchorParent && exactlyEqual(body.offset, Vector3{0, 0, 0});
  watch(body, t);
  addToWorld(body);
  c.body_ = &body;
  c.childIndex_ = 0;
  bodies_.push_back(std::move(owned));
  listsDirty_ = true;
  return &body;
}

// Brings the Bullet object in line with the component's fields. It runs when the body is built and
// again at changes, so it must also undo what the opposite setting left behind.
void World::applyRigidSettings(Body& body) {
  const Rigidbody& rb = *body.rigidbody;
  btRigidBody& object = *body.object;
  int flags = object.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic_) {
    // Bullet marks an object of mass 0 as static, so the collision flags have to be set after
    // this. The component keeps its own mass for when it becomes dynamic again.
    object.setMassProps(0, btVector3(0, 0, 0));
    object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    object.setCollisionFlags(flags);
    object.setMassProps(rb.mass_, toBt(body.unitInertia * rb.mass_));
    // Undoes the kinematic state, without which the body could never sleep. Other states, sleep
    // included, are left alone.
    if (object.getActivationState() == DISABLE_DEACTIVATION) object.forceActivationState(ACTIVE_TAG);
  }
  object.updateInertiaTensor();
  // Damping chosen so that each fixed step divides the speed by 1 + drag x step.
  auto damping = [dt = fixedDelta()](float drag) {
    if (drag <= 0 || dt <= 0) return 0.0f;
    // Bullet multiplies speed by (1 - damping) to the power dt in each step, so the wanted factor
    // is raised to 1 / dt. Drag 1 at dt 0.02 gives about 0.63, which over one step divides the
    // speed by 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
  };
  object.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
  if (rb.useGravity_) {
    object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(toBt(gravity_));
  } else {
    // Without this flag Bullet would give the body the world's gravity again whenever it is
    // re-added, as refreshPairs does.
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0, 0, 0));
  }
}

void World::rigidbodyChanged(Rigidbody& rb, bool kinematicSwitched) {
  Body* body = rb.body_;
  // Nothing to update yet: buildRigid reads the fields when it makes the body.
  if (!body) return;
  body->placed = false;  // Bullet may have moved it while it was dynamic
  applyRigidSettings(*body);
  if (kinematicSwitched) {
    listsDirty_ = true;  // it joins or leaves the dynamic bodies
    btRigidBody& object = *body->object;
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the distance between this transform and the
    // current one, so a leftover difference would count as movement.
    object.setInterpolationWorldTransform(object.getWorldTransform());
    // With both poses equal there is nothing left to interpolate from before the switch.
    body->previous = body->current = anchorPose(*body);
    if (body->showsInterpolated) {  // only dynamic bodies are put back before a step
      setAnchorPose(*body, body->current);
      body->showsInterpolated = false;
    }
    // Kinematic and dynamic bodies pair up with different neighbours.
    refreshPairs(*body);
    // Colliders following this body as their own (triggers, meshes) are filtered by its kind too.
    for (auto& other : bodies_)
      if (other->kind == Body::Kind::Single && other->rigidbody == &rb) refreshPairs(*other);
  }
  if (!rb.isKinematic_) body->object->activate(true);
}

void World::setGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(toBt(gravity));
  // Bullet's own call above passes over sleeping bodies, so dynamic ones that use gravity get the
  // new value here and are woken to respond to it.
  for (auto& body : bodies_)
    if (body->isDynamic() && body->rigidbody->useGravity_) {
      body->object->setGravity(toBt(gravity));
      body->object->activate(true);
    }
}

void World::setLayerCollision(int a, int b, bool enabled) {
  // Both layers are checked before either entry changes, so a throw leaves the matrix symmetric.
  for (int layer : {a, b})
    if (layer < 0 || layer >= LayerMask::kLayerCount)
      throw std::out_of_range(format("layer {} is outside 0..31", layer));
  // Saves the re-pairing below when nothing changes.
  if (layerCollision(a, b) == enabled) return;
  if (enabled) {
    // For layers 2 and 5, entry 2 gains bit 5 and entry 5 gains bit 2, so the order of the
    // arguments does not matter.
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
  for (auto& body : bodies_)
    for (Collider* c : body->colliders)
      if (c && (safeLayer(c->gameObject()->layer()) == a || safeLayer(c->gameObject()->layer()) == b)) {
        // Bullet keeps the pairs it has found, so the new rule takes effect only once they are
        // looked for again. One matching collider is enough, hence the break.
        refreshPairs(*body);
        break;
      }
}

namespace {
std::uint64_t pairKey(const Collider& a, const Collider& b) {
  auto x = static_cast<std::uint32_t>(a.instanceId()), y = static_cast<std::uint32_t>(b.instanceId());
  // With the smaller id in the upper half, (7, 3) and (3, 7) give the same key.
  if (x > y) std::swap(x, y);
  return (static_cast<std::uint64_t>(x) << 32) | y;
}
}  // namespace

void World::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  // True only if the set really changed, so repeating a call costs no re-pairing. The entry is
  // keyed by instance ids and stays when a collider is removed from the world.
  bool changed = ignore ? ignored_.insert(pairKey(a, b)).second : ignored_.erase(pairKey(a, b)) > 0;
  if (changed && a.body_) refreshPairs(*a.body_);
  // Two colliders in the same body need only one refresh.
  if (changed && b.body_ && b.body_ != a.body_) refreshPairs(*b.body_);
}

bool World::isIgnoring(const Collider& a, const Collider& b) const {
  return ignored_.count(pairKey(a, b)) > 0;
}

bool World::collidersMayCollide(const Collider& a, const Collider& b) const {
  if (!layerCollision(safeLayer(a.gameObject()->layer()), safeLayer(b.gameObject()->layer()))) return false;
  // The test for an empty set spares building a key in the usual case of no ignored pairs.
  return ignored_.empty() || !isIgnoring(a, b);
}

bool World::bodiesMayCollide(const Body& a, const Body& b) const {
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one rigid body
  // Static and kinematic things meet only where a trigger on a rigid body is involved.
  if (!a.isDynamic() && !b.isDynamic() && (!(a.trigger || b.trigger) || !(a.rigidbody || b.rigidbody)))
    return false;
  // One permitted pair lets the bodies meet; for compounds, childShapesMayCollide then sorts out
  // the single children. Emptied slots of removed colliders do not count.
  for (const Collider* ca : a.colliders)
    for (const Collider* cb : b.colliders)
      if (ca && cb && collidersMayCollide(*ca, *cb)) return true;
  return false;
}

bool World::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  // The kinds alone turn away most pairs (static or kinematic against static); an object without a
  // body has the user index -1, every flag set, and goes on to the full check.
  int flags = o0->getUserIndex() | o1->getUserIndex();
  if (!(flags & Body::kDynamicFlag) && (!(flags & Body::kTriggerFlag) || !(flags & Body::kRigidbodyFlag)))
    return false;
  const auto* a = static_cast<const Body*>(o0->getUserPointer());
  const auto* b = static_cast<const Body*>(o1->getUserPointer());
  // An object without a body has a null pointer and is turned away here.
  return a && b && world.bodiesMayCollide(*a, *b);
}

}  // namespace rr::physics_detail
