// Helper for generated meshes: adds vertices and triangles, winding each triangle to face its normals.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/mesh.hpp"

namespace rr {

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>(std::move(name))) {
    mesh_->subMeshes.emplace_back();
  }
  std::uint32_t vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->uv.push_back(uv);
    if (!mesh_->colors.empty()) mesh_->colors.push_back(Color::white());
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
  }
  // A vertex with a colour; the vertices before the first coloured one are white.
  std::uint32_t vertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& color) {
    if (mesh_->colors.empty()) mesh_->colors.assign(mesh_->vertices.size(), Color::white());
    mesh_->colors.push_back(color);
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
  }
  // Later triangles go to sub-mesh `index` (drawn with the renderer's material of that index); the
  // sub-meshes up to it are created, empty.
  void useSubMesh(std::size_t index) {
    if (mesh_->subMeshes.size() <= index) mesh_->subMeshes.resize(index + 1);
    current_ = index;
  }
  // Winds a, b, c clockwise as seen from the side their normals point to; drops degenerate ones.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles over a quad a-b-c-d given in order around its edge.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(mesh_->vertices.size()); }
  std::shared_ptr<Mesh> finish() {
    mesh_->markChanged();
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::size_t current_ = 0;
};

}  // namespace rr
