// The concrete collider shapes: box, sphere, capsule and static triangle mesh.
#pragma once
#include <memory>

#include "engine/physics/collider.hpp"

namespace rr {

// The shapes placed by a centre in their object's local space.
class CenteredCollider : public Collider {
 public:
  static void describeFields(FieldList<CenteredCollider>& fields);
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

 protected:
  // Throws std::invalid_argument naming the object for a length below 0 or not finite.
  void checkLength(float value, const char* what) const;
  void setLength(float& member, float value, const char* what);
  ColliderShape centeredShape(ColliderShape::Kind kind) const {
    ColliderShape s;
    s.kind = kind;
    s.center = center_;
    return s;
  }

  Vector3 center_{0, 0, 0};
};

class BoxCollider : public CenteredCollider {
 public:
  static void describeFields(FieldList<BoxCollider>& fields);
  const Vector3& size() const { return size_; }
  // Each axis at least 0 (a flat box is allowed); throws std::invalid_argument for a negative one.
  void setSize(const Vector3& size);
  ColliderShape shape() const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public CenteredCollider {
 public:
  static void describeFields(FieldList<SphereCollider>& fields);
  float radius() const { return radius_; }
  // Throws std::invalid_argument for a radius below 0.
  void setRadius(float radius);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public CenteredCollider {
 public:
  static void describeFields(FieldList<CapsuleCollider>& fields);
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; a height below twice the radius makes a sphere.
  float height() const { return height_; }
  void setHeight(float height);
  // Axis of the capsule: 0 X, 1 Y, 2 Z; throws std::invalid_argument for others.
  int direction() const { return direction_; }
  void setDirection(int direction);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// Collides as a static (or transform-moved kinematic) surface; below a non-kinematic rigid body it
// follows the body but adds nothing to its dynamics.
class MeshCollider : public Collider {
 public:
  static void describeFields(FieldList<MeshCollider>& fields);
  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  // Throws std::invalid_argument naming this object when an index is out of range or the index
  // count is not a multiple of three. Null clears the mesh.
  void setMesh(std::shared_ptr<const MeshData> mesh);
  void setMesh(MeshData mesh) { setMesh(std::make_shared<const MeshData>(std::move(mesh))); }
  ColliderShape shape() const override;

 private:
  std::shared_ptr<const MeshData> mesh_;
};

// The reason a mesh cannot be used, or "" when it is fine.
std::string checkMeshData(const MeshData& mesh);

}  // namespace rr
