// Bullet shapes for the collider kinds, at the world scale of their object.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.hpp"

namespace rr::physics_detail {
namespace {
// Turns a collider's description and world scale into one Bullet shape, and measures the volumes
// by which a compound body shares out its mass. Boxes, spheres and capsules have the scale worked
// into their dimensions, while meshes use a tree built beforehand, wrapped when scaled. Whatever
// the returned shape points into is handed to the Body, which must therefore outlive the shape.
constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultMargin = 0.04f;

float maxOf(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

std::unique_ptr<btCollisionShape> meshShape(std::unique_ptr<MeshShapeData> mesh, const Vector3& scale,
                                            Body& body) {
  if (!mesh) return nullptr;
  std::unique_ptr<btBvhTriangleMeshShape> bvh = std::move(mesh->shape);
  // The vertex array and edge data go to the body because the tree shape still points into them.
  body.meshData = std::move(mesh);
  if (scale == Vector3{1, 1, 1}) return bvh;
  auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), toBt(scale));
  // The scaled wrapper holds only a bare pointer to the tree, so the body's parts keep the tree
  // alive.
  body.parts.push_back(std::move(bvh));
  return scaled;
}
}  // namespace

std::unique_ptr<btCollisionShape> buildLeafShape(const ColliderShape& shape, const Vector3& scale, Body& body,
                                                 std::unique_ptr<MeshShapeData> mesh) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = glm::abs(shape.size * scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin lies inside the box; thin boxes need a thinner one to keep their size.
      float smallest = std::min(half.x, std::min(half.y, half.z));
      // A half extent of 0.02 gives a margin of 0.01; from 0.08 upwards the default 0.04 applies.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      // A sphere stays round by taking the largest axis: radius 0.5 at scale (1, 3, 2) becomes
      // 1.5.
      return std::make_unique<btSphereShape>(std::abs(shape.radius) * maxOf(scale));
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(shape.direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      float radius = std::abs(shape.radius) * across;
      // The height includes both caps, but Bullet wants the part between them: height 2 and radius
      // 0.5 leave 1. A height below the diameter leaves 0, a sphere.
      float cylinder = std::max(0.0f, std::abs(shape.height) * scale[axis] - 2 * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh:
      return meshShape(std::move(mesh), scale, body);
  }
  return nullptr;
}

float shapeVolume(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return 8 * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4.0f / 3.0f * kPi * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      float r = capsule.getRadius();
      // The cylinder between the caps plus one whole sphere for the two caps.
      return kPi * r * r * 2 * capsule.getHalfHeight() + 4.0f / 3.0f * kPi * r * r * r;
    }
    default:
      // Other kinds count as no volume; buildRigid shares the mass equally when the total is
      // almost zero.
      return 0;
  }
}

}  // namespace rr::physics_detail
