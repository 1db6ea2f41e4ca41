// Triangle meshes: vertex streams, sub-meshes (one material each), bounds, and combining.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace rr {

struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  void encapsulate(const Vector3& p);
};

// Triangles are wound clockwise seen from their front, as in the engine's left-handed space.
class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;                       // one per vertex, or empty
  std::vector<Vector2> uv;                            // one per vertex, or empty
  std::vector<Color> colors;                          // one per vertex, or empty
  std::vector<std::vector<std::uint32_t>> subMeshes;  // triangle index lists

  std::size_t triangleCount() const;
  Bounds bounds() const { return bounds_; }
  void recalculateBounds();
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  // Call after editing the streams so that the renderer uploads them again.
  void markChanged();
  unsigned version() const { return version_; }
  // Unique per mesh object, so that caches do not trust addresses.
  std::uint64_t serial() const { return serial_; }

  // Throws std::invalid_argument when a stream's length or an index does not fit the vertices.
  void validate() const;

 private:
  Bounds bounds_;
  unsigned version_ = 0;
  std::uint64_t serial_;
};

// One mesh placed in a combined mesh.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  Matrix4 transform{1.0f};
};

// Bakes the meshes, each moved by its transform, into one mesh: one sub-mesh per source sub-mesh, in
// order, or a single sub-mesh when `mergeSubMeshes`.
std::shared_ptr<Mesh> combineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = false);

}  // namespace rr
