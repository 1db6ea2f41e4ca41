// Contact messages: touching collider pairs after each step, diffed into enter, stay and exit.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_world.hpp"

namespace rr::physics_detail {
namespace {
// Stable, in place and without a buffer: the lists sorted at every step hold a handful of entries
// (std::stable_sort would allocate its buffer each time).
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
  // Everything before i is already sorted when a pass begins.
  for (std::size_t i = 1; i < v.size(); ++i) {
    // Equal elements stop here and never pass each other, which makes the sort stable; a list
    // already in order costs one comparison per element and no moves.
    if (!less(v[i], v[i - 1])) continue;
    T item = std::move(v[i]);
    std::size_t j = i;
    // Larger elements shift one slot right until the item fits: for 1, 3, 2 the item 2 moves 3
    // into the last slot, stops at 1 and lands between them.
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
    v[j] = std::move(item);
  }
}

// Walks from the object to its root, so a destroy request on an ancestor silences its descendants
// as well.
bool acceptsMessages(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->destroyRequested()) return false;
  return true;
}
}  // namespace

// Forgets the touching pairs without sending an exit for them; a pair still touching at the next
// gather is reported as an enter.
void ContactTracker::clear() {
  current_.clear();
  previous_.clear();
  points_.clear();
  approaching_.clear();
}

// Rebuilds the list of touching pairs and their points from Bullet's manifolds. dispatch() must
// follow before the next gather, because the pairs collected here are cleared then.
void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
  // After the swap in dispatch() this list holds the pairs of the step before last, which are
  // fully reported by now.
  current_.clear();
  points_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  if (manifolds == 0) {  // nothing close to anything: no pair approaches either
    approaching_.clear();
    return;
  }
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    // A manifold can exist without points; skipping it also lets any approach record of its pairs
    // lapse.
    if (count == 0) continue;
    const auto* b0 = static_cast<const Body*>(m->getBody0()->getUserPointer());
    const auto* b1 = static_cast<const Body*>(m->getBody1()->getUserPointer());
    if (!b0 || !b1) continue;
    // One manifold covers two bodies but, with compound bodies, possibly several collider pairs;
    // those it adds start at this index.
    const std::size_t firstPair = current_.size();
    found_.clear();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = b0->colliderAt(pt.m_index0);
      Collider* c1 = b1->colliderAt(pt.m_index1);
      if (!c0 || !c1) continue;
      // Side A is the collider registered first, so a pair has one key whatever Bullet's order.
      const bool swap = World::serialOf(*c0) > World::serialOf(*c1);
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      const Body* ba = swap ? b1 : b0;
      const Body* bb = swap ? b0 : b1;
      // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
      // Serials 3 and 7 give 3 * 2^32 + 7 = 12884901895, whichever body Bullet lists first.
      const std::uint64_t key = (static_cast<std::uint64_t>(World::serialOf(*a)) << 32) | World::serialOf(*b);
      const Approach* approach = findApproach(key);
      // Bullet also keeps points of shapes that are close but still apart. Beyond the contact
      // offset they start no pair and only record the velocities for a later touch.
      if (pt.getDistance() > PhysicsWorld::kContactOffset) {
        if (approach)
          approachingNext_.push_back(*approach);
        else
          approachingNext_.push_back({key, world_.velocityOf(*ba), world_.velocityOf(*bb)});
        continue;
      }
      // Several points may belong to the same pair, so the pairs of this manifold are searched
      // before one is added.
      std::size_t index = firstPair;
      while (index < current_.size() && current_[index].key != key) ++index;
      if (index == current_.size()) {
        Pair pair;
        pair.a = a;
        pair.b = b;
        pair.serialA = World::serialOf(*a);
        pair.serialB = World::serialOf(*b);
        pair.rigidbodyA = ba->rigidbody;
        pair.rigidbodyB = bb->rigidbody;
        // One trigger is enough to make the pair a trigger pair. The value stays with the pair, so
        // its exit is of the same kind as its last enter or stay.
        pair.trigger = a->isTrigger() || b->isTrigger();
        // Velocities noted while the pair was still apart are preferred; a pair first seen already
        // touching has no such record and takes the present ones.
        if (approach) {
          pair.velocityA = approach->velocityA;
          pair.velocityB = approach->velocityB;
        } else {
          pair.velocityA = world_.velocityOf(*ba);
          pair.velocityB = world_.velocityOf(*bb);
        }
        pair.key = key;
        current_.push_back(std::move(pair));
      }
      // Bullet's normal points from body 1 toward body 0.
      Vector3 towardA = toRr(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      // Sums the normal impulses as vectors: two points with normal (0, 1, 0) and impulses 2 and 3
      // give (0, 5, 0).
      current_[index].impulseOnA += towardA * pt.getAppliedImpulse();
      // The contact position is the midpoint between the two surface points, and the normal is
      // stored as side A sees it.
      found_.push_back({index,
                        {(toRr(pt.getPositionWorldOnA()) + toRr(pt.getPositionWorldOnB())) * 0.5f, towardA,
                         pt.getDistance(), a, b}});
    }
    // Pairs touching now are no longer approaching.
    if (current_.size() > firstPair)
      std::erase_if(approachingNext_, [&](const Approach& a) {
        // The same pair can have one point within the offset and another beyond it, so touching
        // has to win after all points are read.
        return std::any_of(current_.begin() + static_cast<std::ptrdiff_t>(firstPair), current_.end(),
                           [&](const Pair& p) { return p.key == a.key; });
      });
    // Points of different pairs may alternate, but a pair stores only a start and a count. Pairs
    // 0, 1, 0 become 0, 0, 1, so pair 0 gets start 0 and count 2, and pair 1 start 2 and count 1.
    insertionSort(found_, [](const Found& x, const Found& y) { return x.pair < y.pair; });
    for (std::size_t k = 0; k < found_.size(); ++k) {
      Pair& pair = current_[found_[k].pair];
      if (pair.pointCount == 0) pair.firstPoint = static_cast<int>(points_.size());
      ++pair.pointCount;
      points_.push_back(found_[k].point);
    }
  }
  // The first record of a pair is the one kept: the velocities from when it first came close.
  insertionSort(approachingNext_, [](const Approach& x, const Approach& y) { return x.key < y.key; });
  approachingNext_.erase(std::unique(approachingNext_.begin(), approachingNext_.end(),
                                     [](const Approach& x, const Approach& y) { return x.key == y.key; }),
                         approachingNext_.end());
  // New records went to a separate list because the pointers from findApproach() point into this
  // one, which had to stay unchanged during the loop.
  approaching_.swap(approachingNext_);
  // Left empty here because the next gather appends to it without clearing it first.
  approachingNext_.clear();
}

// Binary search, valid because gather() leaves the records sorted by key. The pointer holds only
// until that list changes.
const ContactTracker::Approach* ContactTracker::findApproach(std::uint64_t key) const {
  auto it = std::lower_bound(approaching_.begin(), approaching_.end(), key,
                             [](const Approach& a, std::uint64_t k) { return a.key < k; });
  return it != approaching_.end() && it->key == key ? &*it : nullptr;
}

// Compares the pairs of this step with those of the last by key. With 10 and 20 before and 20 and
// 30 now, 20 gets a stay, 30 an enter, and then 10 an exit.
void ContactTracker::dispatch() {
  if (current_.empty() && previous_.empty()) return;  // nothing touches, nothing stopped touching
  // Sorts keys with their positions instead of the pairs themselves, so exits go out in the order
  // the pairs were gathered.
  previousIndex_.clear();
  for (std::size_t i = 0; i < previous_.size(); ++i) previousIndex_.emplace_back(previous_[i].key, i);
  std::sort(previousIndex_.begin(), previousIndex_.end());
  matched_.assign(previous_.size(), 0);
  for (std::size_t i = 0; i < current_.size(); ++i) {
    std::uint64_t key = current_[i].key;
    auto it = std::lower_bound(previousIndex_.begin(), previousIndex_.end(), key,
                               [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    Phase phase = Phase::Enter;
    if (it != previousIndex_.end() && it->first == key) {
      matched_[it->second] = 1;
      phase = Phase::Stay;
      // The receivers found when the pair began go on with it.
      current_[i].receiversA = std::move(previous_[it->second].receiversA);
      current_[i].receiversB = std::move(previous_[it->second].receiversB);
    }
    deliver(current_[i], phase);
  }
  // A collider registered again has a new serial and so a new key: its old pair ends up unmatched
  // here, and deliver() drops it as no longer valid.
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (!matched_[i]) deliver(previous_[i], Phase::Exit);
  // This step's pairs become the ones to compare with next time, together with the receivers found
  // for them.
  std::swap(previous_, current_);
}

Component::ContactHook ContactTracker::hookOf(Phase phase, bool trigger) {
  switch (phase) {
    case Phase::Enter:
      return trigger ? Component::kTriggerEnter : Component::kCollisionEnter;
    case Phase::Stay:
      return trigger ? Component::kTriggerStay : Component::kCollisionStay;
    case Phase::Exit:
      return trigger ? Component::kTriggerExit : Component::kCollisionExit;
  }
  // Reached only by a value outside the enumerators.
  return Component::kCollisionEnter;
}

// Expects a single hook, not a combination of flags, which would give an empty name.
const char* ContactTracker::hookName(Component::ContactHook hook) {
  switch (hook) {
    case Component::kCollisionEnter:
      return "onCollisionEnter";
    case Component::kCollisionStay:
      return "onCollisionStay";
    case Component::kCollisionExit:
      return "onCollisionExit";
    case Component::kTriggerEnter:
      return "onTriggerEnter";
    case Component::kTriggerStay:
      return "onTriggerStay";
    case Component::kTriggerExit:
      return "onTriggerExit";
  }
  return "";
}

// Both colliders still exist and are still registered in the life the pair was seen in.
bool ContactTracker::valid(const Pair& pair) const {
  // The references are looked up anew each time, since a receiver may have destroyed a collider
  // since the last check.
  const Collider* a = pair.a.get();
  const Collider* b = pair.b.get();
  return a && b && World::serialOf(*a) == pair.serialA && World::serialOf(*b) == pair.serialB;
}

// Describes the pair from one side, in a member reused for each message. The pair must be valid,
// as the other collider is dereferenced unchecked.
void ContactTracker::fillCollision(const Pair& pair, Phase phase, bool sideA) {
  Collider* other = sideA ? pair.b.get() : pair.a.get();
  collision_.collider = other;
  collision_.gameObject = other->gameObject();
  collision_.transform = other->transform();
  collision_.rigidbody = (sideA ? pair.rigidbodyB : pair.rigidbodyA).get();
  collision_.contacts.clear();
  // An exiting pair comes from the previous step, while its point indices refer to a list that
  // gather() has rebuilt since.
  if (phase != Phase::Exit)
    for (int k = 0; k < pair.pointCount; ++k) {
      ContactPoint p = points_[pair.firstPoint + k];
      if (!sideA) {
        // Points are stored from side A's view, so for side B the normal turns round, (0, 1, 0)
        // becoming (0, -1, 0), and the colliders trade places.
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
      collision_.contacts.push_back(p);
    }
  // With A at rest and B falling at (0, -5, 0), A is told (0, -5, 0) and B (0, 5, 0).
  collision_.relativeVelocity = sideA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
  // The pair still carries the impulse of its last touching step, which must not show up in the
  // exit.
  Vector3 impulse = phase == Phase::Exit ? Vector3{0, 0, 0} : pair.impulseOnA;
  collision_.impulse = sideA ? impulse : -impulse;
}

void ContactTracker::resolve(Receivers& receivers, GameObject* colliderObject, GameObject* bodyObject,
                             std::uint8_t hooks) {
  // The second slot stays null when the rigid body sits on the collider's own object, so its
  // components are not called twice.
  GameObject* objects[2] = {colliderObject, bodyObject != colliderObject ? bodyObject : nullptr};
  for (int t = 0; t < 2; ++t) {
    GameObject* go = objects[t];
    std::vector<Ref<Component>>& list = receivers.components[t];
    if (receivers.found && receivers.objects[t].get() == go &&
        (go ? receivers.seen[t] == go->componentsChange() : list.empty()))
      continue;
    // Reached when the object differs from the cached one or its component change value has moved;
    // otherwise the list from an earlier message is reused.
    receivers.objects[t] = go;
    receivers.seen[t] = go ? go->componentsChange() : 0;
    list.clear();
    if (go)
      for (const auto& c : go->components())
        if (c->contactHooks() & hooks) list.emplace_back(c.get());
  }
  receivers.found = true;
}

// Refreshes the receiver lists as well as testing them, so it has to run before sendTo(), which
// only reads them.
bool ContactTracker::anyReceiver(Pair& pair, bool sideA, Component::ContactHook hook) {
  Collider* self = sideA ? pair.a.get() : pair.b.get();
  Rigidbody* rb = (sideA ? pair.rigidbodyA : pair.rigidbodyB).get();
  Receivers& receivers = sideA ? pair.receiversA : pair.receiversB;
  // The lists are collected for all three phases of a kind, so that those found at the enter also
  // serve the stays and the exit.
  const std::uint8_t kinds =
      pair.trigger ? Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit
                   : Component::kCollisionEnter | Component::kCollisionStay | Component::kCollisionExit;
  resolve(receivers, self->gameObject(), rb ? rb->gameObject() : nullptr, kinds);
  for (const auto& list : receivers.components)
    for (const Ref<Component>& ref : list)
      if (const Component* c = ref.get(); c && (c->contactHooks() & hook)) return true;
  return false;
}

template <class Call>
void ContactTracker::sendTo(Pair& pair, bool sideA, Component::ContactHook hook, Call&& call) {
  const Receivers& receivers = sideA ? pair.receiversA : pair.receiversB;
  for (int t = 0; t < 2; ++t) {
    const Ref<GameObject>& target = receivers.objects[t];
    GameObject* go = target.get();
    if (!go) continue;
    // Deliveries do not nest, so the list stays as it is while it is walked; a component added by a
    // receiver is found from the next message on.
    const std::vector<Ref<Component>>& list = receivers.components[t];
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Whatever an earlier receiver did may have ended the object or the pair.
      if (!target.get() || !acceptsMessages(*go) || !valid(pair)) break;
      Component* c = list[i].get();
      // The list holds components with at least one hook of the kind, so the hook for this phase
      // is tested here.
      if (!c || c->destroyRequested() || !(c->contactHooks() & hook)) continue;
      // A throwing receiver is logged and the loop goes on, so the others still get their message.
      try {
        call(*c);
      } catch (const std::exception& e) {
        log::error(
            format("{} on '{}' failed in {}: {}", c->typeName(), go->path(), hookName(hook), e.what()));
      } catch (...) {
        log::error(
            format("{} on '{}' failed in {}: unknown exception", c->typeName(), go->path(), hookName(hook)));
      }
    }
  }
}

// Sends one phase of a pair to side A and then to side B.
void ContactTracker::deliver(Pair& pair, Phase phase) {
  if (!valid(pair)) return;
  const Component::ContactHook hook = hookOf(phase, pair.trigger);
  if (pair.trigger) {
    for (bool sideA : {true, false}) {
      // Side A's receivers may have disabled or destroyed a collider, in which case side B gets
      // nothing.
      if (!valid(pair)) return;
      if (!anyReceiver(pair, sideA, hook)) continue;
      sendTo(pair, sideA, hook, [&](Component& c) {
        Collider& other = sideA ? *pair.b.get() : *pair.a.get();
        if (phase == Phase::Enter)
          c.onTriggerEnter(other);
        else if (phase == Phase::Stay)
          c.onTriggerStay(other);
        else
          c.onTriggerExit(other);
      });
    }
    return;
  }
  for (bool sideA : {true, false}) {
    if (!valid(pair)) return;
    // The message is made only for a side that has a receiver for it.
    if (!anyReceiver(pair, sideA, hook)) continue;
    // Filled again for each side, since normals, velocity and impulse change sign between them.
    fillCollision(pair, phase, sideA);
    sendTo(pair, sideA, hook, [&](Component& c) {
      if (phase == Phase::Enter)
        c.onCollisionEnter(collision_);
      else if (phase == Phase::Stay)
        c.onCollisionStay(collision_);
      else
        c.onCollisionExit(collision_);
    });
  }
}

}  // namespace rr::physics_detail
