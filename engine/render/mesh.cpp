// Meshes and mesh combining.
#include "engine/render/mesh.hpp"

#include <atomic>
#include <stdexcept>

#include "engine/log/format.hpp"

namespace rr {
namespace {
// Numbers new meshes, derives bounds and normals from their streams, checks the streams against
// each other, and bakes several meshes into one. The vectors are public and edits to them go
// unnoticed, so an edit ends with markChanged, which refreshes the bounds and raises the version;
// combineMeshes does this for its result. Computing normals and combining index the streams
// directly, so the rules that validate checks must already hold for their input.
std::atomic<std::uint64_t> gNextSerial{1};
}

void Bounds::encapsulate(const Vector3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Mesh::Mesh() : serial_(gNextSerial++) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), serial_(gNextSerial++) {}

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (const auto& s : subMeshes) n += s.size() / 3;
  return n;
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // The box starts at a real vertex because the default box sits at the origin and would pull it
  // in. A lone vertex at (5, 5, 5) gives a box of zero size there, not one reaching from 0 to 5.
  bounds_ = {vertices.front(), vertices.front()};
  for (const Vector3& v : vertices) bounds_.encapsulate(v);
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3{0, 0, 0});
  for (const auto& sub : subMeshes) {
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
      const Vector3& a = vertices[sub[i]];
      // The cross product is left unnormalised: its length is twice the triangle's area, so larger
      // triangles weigh more in the sum. Only the totals are normalised at the end.
      Vector3 n = glm::cross(vertices[sub[i + 1]] - a, vertices[sub[i + 2]] - a);
      for (int k = 0; k < 3; ++k) normals[sub[i + k]] += n;
    }
  }
  for (Vector3& n : normals) n = math::normalized(n);
}

void Mesh::markChanged() {
  recalculateBounds();
  ++version_;
}

void Mesh::validate() const {
  // An empty stream passes because it means the mesh lacks that attribute.
  auto check = [&](std::size_t size, const char* stream) {
    if (size != 0 && size != vertices.size())
      throw std::invalid_argument(
          format("mesh '{}': {} has {} entries for {} vertices", name, stream, size, vertices.size()));
  };
  check(normals.size(), "normals");
  check(uv.size(), "uv");
  check(colors.size(), "colors");
  for (std::size_t s = 0; s < subMeshes.size(); ++s) {
    if (subMeshes[s].size() % 3 != 0)
      throw std::invalid_argument(
          format("mesh '{}': sub-mesh {} has {} indices, not whole triangles", name, s, subMeshes[s].size()));
    for (std::uint32_t i : subMeshes[s])
      if (i >= vertices.size())
        throw std::invalid_argument(
            format("mesh '{}': sub-mesh {} uses vertex {} of {}", name, s, i, vertices.size()));
  }
}

std::shared_ptr<Mesh> combineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
  auto out = std::make_shared<Mesh>("Combined Mesh");
  // A stream must cover all vertices or none, so one part with normals, for example, obliges the
  // others to supply filler values. That has to be known before the first vertex is written.
  bool anyNormals = false, anyUv = false, anyColors = false;
  for (const auto& p : parts) {
    if (!p.mesh) continue;
    anyNormals |= !p.mesh->normals.empty();
    anyUv |= !p.mesh->uv.empty();
    anyColors |= !p.mesh->colors.empty();
  }
  if (mergeSubMeshes) out->subMeshes.emplace_back();
  for (const auto& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Indices are shifted by the vertices already written: after a part with 4 vertices, index 2
    // of the next part becomes 6.
    auto base = static_cast<std::uint32_t>(out->vertices.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling,
    // where the plain matrix would tilt them. Taking the 3x3 part leaves out the translation.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    // A mirroring transform turns the winding over; swap two corners to keep fronts in front.
    bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      out->vertices.push_back(math::transformPoint(p.transform, m.vertices[i]));
      if (anyNormals)
        out->normals.push_back(m.normals.empty() ? Vector3{0, 1, 0}
                                                 : math::normalized(normalMatrix * m.normals[i]));
      if (anyUv) out->uv.push_back(m.uv.empty() ? Vector2{0, 0} : m.uv[i]);
      if (anyColors) out->colors.push_back(m.colors.empty() ? Color::white() : m.colors[i]);
    }
    for (const auto& sub : m.subMeshes) {
      if (!mergeSubMeshes) out->subMeshes.emplace_back();
      // When merging, this is the single list added before the loop; otherwise it is the one just
      // appended, even if the source list is empty, so sub-mesh positions still match the sources.
      auto& dst = out->subMeshes.back();
      for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        dst.push_back(base + sub[i]);
        dst.push_back(base + sub[mirrored ? i + 2 : i + 1]);
        dst.push_back(base + sub[mirrored ? i + 1 : i + 2]);
      }
    }
  }
  out->markChanged();
  return out;
}

}  // namespace rr
