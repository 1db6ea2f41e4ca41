// Position, rotation and scale of a scene object, and its place in the hierarchy.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace rr {

class GameObject;

class Transform : public Object {
 public:
  Transform();
  ~Transform() override;

  GameObject* gameObject() const { return gameObject_; }
  const std::string& name() const;

  // World space.
  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const;  // degrees, each in [0, 360)
  void setEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void setPositionAndRotation(const Vector3& p, const Quaternion& q);

  // Parent space.
  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  // Takes `unit` as it is: for a rotation that setLocalRotation left before (normalising again may
  // move its last bits).
  void setNormalizedLocalRotation(const Quaternion& unit);
  Vector3 localEulerAngles() const;  // degrees, each in [0, 360)
  void setLocalEulerAngles(const Vector3& degrees);
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  // Turns the object so that its forward (Z) points along `direction`.
  void setForward(const Vector3& direction);
  // The local rotation setForward(direction) would give (before its normalisation), without moving:
  // for callers that only need the angles of that pose.
  Quaternion localRotationFacing(const Vector3& direction) const;
  void setUp(const Vector3& direction);

  void translate(const Vector3& delta, Space relativeTo = Space::Self);
  void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void lookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);
  void lookAt(const Transform& target, const Vector3& worldUp = vec3::up);

  Vector3 transformPoint(const Vector3& p) const;
  Vector3 inverseTransformPoint(const Vector3& p) const;
  Vector3 transformDirection(const Vector3& d) const;  // rotation only
  Vector3 inverseTransformDirection(const Vector3& d) const;
  Vector3 transformVector(const Vector3& v) const;  // rotation and scale
  Vector3 inverseTransformVector(const Vector3& v) const;
  const Matrix4& localToWorldMatrix() const;
  const Matrix4& worldToLocalMatrix() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  // Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  bool isChildOf(const Transform& ancestor) const;
  // Finds a descendant by a path of child names such as "Slider/SliderBar" (active or not).
  Transform* find(std::string_view path) const;

  // Increases whenever this transform's world pose may have changed (its own or an ancestor's).
  unsigned long long changeCount() const { return changeCount_; }

  // A system that keeps its own copy of where objects are (the physics world) watches their
  // transforms instead of polling them all: a watched transform whose world pose, parent or object
  // layer changes is queued once in its scene's list (Scene::takeChangedTransforms), with the kinds
  // of change it met while queued. The watch is the watcher's own record of this transform (null:
  // not watched); one watcher at a time.
  void setWatch(void* record) { watch_ = record; }
  void* watch() const { return watch_; }
  // What changed of a queued transform: its own position, or anything else (rotation, scale,
  // parent, an ancestor's pose, its object's layer). A watcher that sees a position change alone
  // knows the rest stands as it last took it.
  enum ChangeKind : std::uint8_t { kPositionChange = 1, kOtherChange = 2 };
  // Queues a watched transform as changed (its pose changes queue it themselves).
  void noteChange(std::uint8_t kind = kOtherChange) {
    if (!watch_) return;
    if (!changeKinds_) queueChange();
    changeKinds_ |= kind;
  }
  // The watcher's own write of a pose it holds (the physics writing back a body it alone watches
  // here): the pose changes as with setPositionAndRotation, but this transform is not queued for
  // the watcher, which knows; its children are, as always.
  void setPositionAndRotationAsWatcher(const Vector3& p, const Quaternion& q);

 protected:
  // For kinds that react to their own changes (layout-aware transforms): plain ones skip the call.
  explicit Transform(bool reactsToChanges) : reactsToChanges_(reactsToChanges) {}
  // Called after the local values or the parent changed (layout-aware transforms react here).
  virtual void onTransformChanged() {}
  virtual void onParentChanged() {}
  void markWorldDirty(std::uint8_t kind = kOtherChange);

 private:
  friend class GameObject;
  friend class Scene;
  void detachFromParent();
  void updateWorld() const;
  void queueChange();
  void dirtyWorld(std::uint8_t kind);
  [[gnu::noinline]] void dirtyChildren();
  void notifyChanged() {
    if (reactsToChanges_) onTransformChanged();
  }

  GameObject* gameObject_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};

  // The world values are made when asked for, each on its own: most reads of a moving object want
  // its position or its turn, which cost a fraction of the whole matrix (each is the matrix's own
  // arithmetic, so the bits are the same whichever comes first).
  enum Stale : std::uint8_t { kMatrix = 1, kRotation = 2, kPosition = 4, kInverse = 8, kAll = 15 };
  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldPosition_{0, 0, 0};
  // The inverse, kept until the pose changes: placing a child in world space asks for its parent's,
  // and most parents stand still.
  mutable Matrix4 worldToLocal_{1.0f};
  mutable std::uint8_t stale_ = kAll;
  mutable unsigned long long changeCount_ = 0;
  void* watch_ = nullptr;
  std::uint8_t changeKinds_ = 0;  // non-zero: in the scene's list of changed transforms
  bool reactsToChanges_ = false;
};

}  // namespace rr
