// Box, sphere, capsule and mesh colliders: their fields and the shapes they describe.
#include "engine/physics/colliders.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {
// Validates the dimensions and meshes of the concrete colliders and packs them into a
// ColliderShape on request. Setters check first, store second and call shapeChanged last, so a
// rejected value leaves the collider and its body as they were. Setters report bad input as
// std::invalid_argument with the object's path, while the custom field readers throw FieldError.
// Both ways of assigning a mesh go through checkMeshData.
std::string where(const Component& c) {
  return c.gameObject() ? c.gameObject()->path() : std::string("(no object)");
}
}  // namespace

void CenteredCollider::describeFields(FieldList<CenteredCollider>& fields) {
  fields.inherit<Collider>().add("center", &CenteredCollider::center_);
}

void CenteredCollider::setCenter(const Vector3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    throw std::invalid_argument(format("centre of the collider on '{}' is not finite", where(*this)));
  center_ = center;
  shapeChanged();
}

void CenteredCollider::checkLength(float value, const char* what) const {
  // The negated comparison also catches NaN, for which value >= 0 is false. Positive infinity
  // passes that test and is stopped by isfinite. Zero is accepted.
  if (!(value >= 0) || !std::isfinite(value))
    throw std::invalid_argument(
        format("{} of the collider on '{}' must be a finite number of at least 0, not {}", what, where(*this),
               value));
}

// The member is passed by reference so that radius and height share one path. The check comes
// first because it may throw, and then neither the member nor the body changes.
void CenteredCollider::setLength(float& member, float value, const char* what) {
  checkLength(value, what);
  member = value;
  shapeChanged();
}

void BoxCollider::describeFields(FieldList<BoxCollider>& fields) {
  fields.inherit<CenteredCollider>().add("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const Vector3& size) {
  // All three axes are checked before size_ is written, so a bad z cannot leave a size with only x
  // and y replaced.
  for (int i = 0; i < 3; ++i) checkLength(size[i], "size");
  size_ = size;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s = centeredShape(ColliderShape::Kind::Box);
  s.size = size_;
  return s;
}

void SphereCollider::describeFields(FieldList<SphereCollider>& fields) {
  fields.inherit<CenteredCollider>().add("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) { setLength(radius_, radius, "radius"); }

ColliderShape SphereCollider::shape() const {
  ColliderShape s = centeredShape(ColliderShape::Kind::Sphere);
  s.radius = radius_;
  return s;
}

void CapsuleCollider::describeFields(FieldList<CapsuleCollider>& fields) {
  fields.inherit<CenteredCollider>()
      .add("radius", &CapsuleCollider::radius_)
      .add("height", &CapsuleCollider::height_)
      .custom("direction", [](CapsuleCollider& c, const Json& j, FieldReader&) {
        // A custom reader rather than a plain member, because the value needs a range check: 3
        // throws here and direction_ keeps its old value.
        int direction = FieldReader::readInt(j);
        if (direction < 0 || direction > 2)
          throw FieldError(format("direction must be 0 (X), 1 (Y) or 2 (Z), not {}", direction));
        c.direction_ = direction;
      });
}

void CapsuleCollider::setRadius(float radius) { setLength(radius_, radius, "radius"); }

void CapsuleCollider::setHeight(float height) { setLength(height_, height, "height"); }

void CapsuleCollider::setDirection(int direction) {
  if (direction < 0 || direction > 2)
    throw std::invalid_argument(format(
        "direction of the capsule on '{}' must be 0 (X), 1 (Y) or 2 (Z), not {}", where(*this), direction));
  direction_ = direction;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s = centeredShape(ColliderShape::Kind::Capsule);
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

std::string checkMeshData(const MeshData& mesh) {
  // Seven indices leave a remainder of 1 and are refused. A mesh without indices passes, as 0 is a
  // multiple of three.
  if (mesh.indices.size() % 3 != 0)
    return format("{} indices do not make whole triangles", mesh.indices.size());
  // Indices count from 0, so with 4 vertices 3 is the last one allowed and 4 is reported. Only the
  // first problem found is returned.
  for (std::size_t i = 0; i < mesh.indices.size(); ++i)
    if (mesh.indices[i] >= mesh.vertices.size())
      return format("index {} (vertex {}) is out of range: the mesh has {} vertices", i, mesh.indices[i],
                    mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3& v = mesh.vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return format("vertex {} is not finite", i);
  }
  return {};
}

void MeshCollider::describeFields(FieldList<MeshCollider>& fields) {
  fields.inherit<Collider>().custom("mesh", [](MeshCollider& c, const Json& j, FieldReader& r) {
    // An explicit null clears the mesh, whereas a path that yields no mesh is an error.
    if (FieldReader::isNull(j)) {
      c.mesh_.reset();
      return;
    }
    std::string path = FieldReader::readString(j);
    std::shared_ptr<const MeshData> mesh = r.resources().load<MeshData>(path);
    if (!mesh) throw FieldError(format("no mesh found at '{}'", path));
    if (std::string problem = checkMeshData(*mesh); !problem.empty())
      throw FieldError(format("mesh '{}': {}", path, problem));
    // Reached only once the mesh has loaded and passed its check, so a failed read keeps the
    // earlier mesh.
    c.mesh_ = std::move(mesh);
  });
}

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
  if (mesh)
    if (std::string problem = checkMeshData(*mesh); !problem.empty())
      throw std::invalid_argument(format("mesh of the MeshCollider on '{}': {}", where(*this), problem));
  mesh_ = std::move(mesh);
  shapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // A borrowed pointer, null without a mesh. Whoever keeps the data longer than this collider
  // holds it needs its own share from mesh().
  s.mesh = mesh_.get();
  return s;
}

}  // namespace rr
