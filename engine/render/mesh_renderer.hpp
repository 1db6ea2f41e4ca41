// Mesh holders and mesh renderers: which mesh an object shows and with which materials.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace rr {

// In templates "mesh" is a built-in name ("Cube", "Sphere", ...) or an object a registered mesh source
// builds (see mesh_sources.hpp).
class MeshFilter : public Component {
 public:
  static void describeFields(FieldList<MeshFilter>& fields);

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Component {
 public:
  static void describeFields(FieldList<MeshRenderer>& fields);

  // Materials per sub-mesh; the last one also serves any further sub-meshes.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
  }
  std::shared_ptr<Material> sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
  }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its first material, made on first use, for changes that must not
  // reach other objects.
  std::shared_ptr<Material> material();

  bool castShadows = true;
  bool receiveShadows = true;

  // World-space bounds of the object's mesh (its own position when it has none).
  Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsFirst_ = false;
};

}  // namespace rr
