// Triangle winding for generated meshes.
#include "engine/render/mesh_builder.hpp"

namespace rr {

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& v = mesh_->vertices;
  const auto& n = mesh_->normals;
  Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
  if (glm::dot(face, face) < 1e-14f) return;
  auto& out = mesh_->subMeshes[current_];
  out.push_back(a);
  // In this left-handed space cross(b - a, c - a) points out of a clockwise front face.
  if (glm::dot(face, n[a] + n[b] + n[c]) >= 0) {
    out.push_back(b);
    out.push_back(c);
  } else {
    out.push_back(c);
    out.push_back(b);
  }
}

}  // namespace rr
