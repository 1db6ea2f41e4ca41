// Transform: local values, cached world matrix, hierarchy.
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace rr {

// Keeps the local position, rotation and scale as the source of truth and works out world values
// from them on demand. A setter writes a local value, marks the cached world values stale here and
// in the whole subtree, queues watched transforms in the scene, then runs the reaction hook.
// World-space setters first convert into the parent's space. Readers refresh what they need,
// asking the parent in turn, and clear just that stale bit. Re-parenting also reports to the game
// object and the scene.
Transform::Transform() = default;

Transform::~Transform() {
  // Non-zero kinds mean a scene list still points here, so the entry must go before the memory
  // does. An unqueued transform never touches gameObject_ here.
  if (changeKinds_) gameObject_->scene().forgetChanged(this);
}

const std::string& Transform::name() const { return gameObject_->name(); }

void Transform::queueChange() { gameObject_->scene().queueChanged(this); }

// Inlined into the setters: a moving obstacle sets its position at every step. The children are
// walked apart, so that a transform without any needs no registers kept across calls.
[[gnu::always_inline]] inline void Transform::dirtyWorld(std::uint8_t kind) {
  // There is no early exit when everything is stale already: the scene clears changeKinds_ when it
  // hands out its list, so a later move must queue again even if nobody has read the world values
  // since.
  ++changeCount_;
  stale_ = kAll;
  noteChange(kind);
  if (!children_.empty()) dirtyChildren();
}

void Transform::dirtyChildren() {
  // Children get the default kOtherChange even when the parent only moved, because their own local
  // position did not change.
  for (Transform* c : children_) c->markWorldDirty();
}

void Transform::markWorldDirty(std::uint8_t kind) { dirtyWorld(kind); }

void Transform::updateWorld() const {
  if (!(stale_ & kMatrix)) return;
  Matrix4 local = math::trs(localPosition_, localRotation_, localScale_);
  // The parent's matrix goes on the left, so it applies after the local one. The recursion climbs
  // until it meets an ancestor whose matrix is still fresh.
  localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  stale_ &= static_cast<std::uint8_t>(~kMatrix);
}

const Matrix4& Transform::localToWorldMatrix() const {
  updateWorld();
  return localToWorld_;
}
const Matrix4& Transform::worldToLocalMatrix() const {
  if (stale_ & kInverse) {
    worldToLocal_ = glm::inverse(localToWorldMatrix());
    stale_ &= static_cast<std::uint8_t>(~kInverse);
  }
  return worldToLocal_;
}

// A root's matrix holds its local position as it is (trs).
Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (stale_ & kPosition) {
    // A fresh matrix already holds the answer in its last column. Otherwise only the parent's
    // matrix is needed, and this transform's own stays stale.
    if (!(stale_ & kMatrix)) {
      worldPosition_ = Vector3(localToWorld_[3]);
    } else {
      // The last column of parent * trs(...), added up in the order of glm's product (written out:
      // its vector operators are not inlined here).
      const Matrix4& p = parent_->localToWorldMatrix();
      const Vector3& l = localPosition_;
      // With a parent at x = 10 scaled by 2 and a local x of 1, unrotated, this gives 2 * 1 + 10 =
      // 12.
      for (int i = 0; i < 3; ++i) worldPosition_[i] = p[0][i] * l.x + p[1][i] * l.y + p[2][i] * l.z + p[3][i];
    }
    stale_ &= static_cast<std::uint8_t>(~kPosition);
  }
  return worldPosition_;
}

namespace {
// Apart from the root's path, which then needs no room for the matrices.
[[gnu::noinline]] void setPositionBelowParent(Transform& t, const Vector3& p) {
  // setLocalPosition does the marking and the hook, so setPosition returns straight after this
  // call.
  t.setLocalPosition(t.parent()->inverseTransformPoint(p));
}
}  // namespace

void Transform::setPosition(const Vector3& p) {
  if (parent_) return setPositionBelowParent(*this, p);
  localPosition_ = p;
  dirtyWorld(kPositionChange);
  notifyChanged();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;  // as the matrix's update kept it
  if (stale_ & kRotation) {
    // Scale plays no part, as the product is taken over rotations alone. Normalising at each level
    // keeps rounding errors from growing down a deep hierarchy.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    stale_ &= static_cast<std::uint8_t>(~kRotation);
  }
  return worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  // World is parent * local, so local is inverse(parent) * world: under a parent turned 30 degrees
  // about Y, a world turn of 90 about Y leaves a local 60.
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

Vector3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vector3& degrees) { setRotation(math::euler(degrees)); }

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // A product per axis that ignores rotations, so it is exact only while the axes of the chain
  // line up.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // A child takes two separate changes, so its count rises by two and the reaction hook may run
  // twice; a root below takes one.
  if (parent_) {
    setRotation(q);
    setPosition(p);
    return;
  }
  // A root as setRotation and setPosition would leave it (twice normalised), as one change: what
  // the physics writes back to every moving body at every step.
  localRotation_ = glm::normalize(glm::normalize(q));
  localPosition_ = p;
  dirtyWorld(kPositionChange | kOtherChange);
  notifyChanged();
}

// Flattened: the physics writes every moving body back through here at every step.
[[gnu::flatten]] void Transform::setPositionAndRotationAsWatcher(const Vector3& p, const Quaternion& q) {
  void* watch = watch_;
  // With no watch, noteChange returns at once. Children have watches of their own and still queue,
  // and an entry queued here earlier keeps its kinds.
  watch_ = nullptr;
  setPositionAndRotation(p, q);
  watch_ = watch;
}

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  dirtyWorld(kPositionChange);
  notifyChanged();
}

void Transform::setLocalRotation(const Quaternion& q) { setNormalizedLocalRotation(glm::normalize(q)); }
void Transform::setNormalizedLocalRotation(const Quaternion& unit) {
  // The caller must pass a unit quaternion, since rotation() hands a root's value out without
  // normalising it.
  localRotation_ = unit;
  dirtyWorld(kOtherChange);
  notifyChanged();
}

Vector3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(math::euler(degrees)); }

void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  dirtyWorld(kOtherChange);
  notifyChanged();
}

Vector3 Transform::forward() const { return rotation() * vec3::forward; }
Vector3 Transform::right() const { return rotation() * vec3::right; }
Vector3 Transform::up() const { return rotation() * vec3::up; }

void Transform::setForward(const Vector3& direction) { setLocalRotation(localRotationFacing(direction)); }
Quaternion Transform::localRotationFacing(const Vector3& direction) const {
  Quaternion q = math::lookRotation(direction, vec3::up);
  return parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}
void Transform::setUp(const Vector3& direction) { setRotation(math::fromToRotation(vec3::up, direction)); }

void Transform::translate(const Vector3& delta, Space relativeTo) {
  // transformDirection leaves scale out, so a Self move of length 1 covers one world unit even on
  // a scaled object.
  setPosition(position() + (relativeTo == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = math::euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vector3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self)
    setLocalRotation(localRotation_ * math::angleAxis(degrees, axis));
  else
    setRotation(math::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = math::angleAxis(degrees, axis);
  // The offset from the pivot is turned, then added back: pivot x = 1, position x = 3 and 180
  // degrees about Y give 1 - 2 = -1.
  Vector3 p = point + q * (position() - point);
  setRotation(q * rotation());
  setPosition(p);
}

void Transform::lookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (math::sqrMagnitude(d) > 1e-12f) setRotation(math::lookRotation(d, worldUp));
}
void Transform::lookAt(const Transform& target, const Vector3& worldUp) {
  lookAt(target.position(), worldUp);
}

Vector3 Transform::transformPoint(const Vector3& p) const {
  return math::transformPoint(localToWorldMatrix(), p);
}
Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
  return math::transformPoint(worldToLocalMatrix(), p);
}
Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::inverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::transformVector(const Vector3& v) const {
  return math::transformVector(localToWorldMatrix(), v);
}
Vector3 Transform::inverseTransformVector(const Vector3& v) const {
  return math::transformVector(worldToLocalMatrix(), v);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::child(int index) const {
  // The negative check must precede the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child; setParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Relies on the parent listing this transform. The scene's root list is not touched here;
  // setParent reports that through rootsChanged.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose and active state must be read before detaching, while they still follow from
  // the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  Transform* oldParent = parent_;
  detachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  gameObject_->refreshActiveInHierarchy();
  if (worldPositionStays) {
    Quaternion parentRot = parent ? parent->rotation() : math::identity();
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
    // A world scale of 6 under a parent scale of 2 becomes 3. A flattened parent axis gives 0
    // instead of a division by zero.
    localScale_ = Vector3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    markWorldDirty();
    localPosition_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
  }
  // Needed also when the local values are kept, since the same values under another parent mean
  // another world pose.
  markWorldDirty();
  gameObject_->scene().rootsChanged(this, oldParent);
  onParentChanged();
  notifyChanged();
  // Comes last, so that whatever the scene does about the active state finds the pose, parent and
  // roots settled.
  gameObject_->scene().activeChanged(gameObject_, wasActive);
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject_->scene().roots();
  auto it = std::find(list.begin(), list.end(), this);
  // A transform absent from the list reports 0, the same as a first sibling.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C leaves B,
  // C, then gives B, C, A. setAsLastSibling passes 3 there, which becomes 2.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  // A reorder changes no pose and so no change count; this is how cached results learn of it. The
  // parent's hook runs, as its child order changed.
  gameObject_->scene().noteShapeChange();
  parent_->notifyChanged();
}

void Transform::setAsLastSibling() {
  setSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path returns this
    // transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child of that name wins and there is no backtracking: a later sibling with the
    // same name is not searched.
    for (Transform* c : current->children_)
      if (c->gameObject_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace rr
