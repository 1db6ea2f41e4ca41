// Mesh holders and renderers.
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/render/mesh_sources.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"

namespace rr {

// Ties objects to their meshes and materials: reads both from JSON, tracks whether a renderer's
// first material is shared or its own, and computes world bounds. A null "mesh" clears the mesh,
// text picks a built-in one, and other values go to the registered mesh sources, whose
// invalid_argument is turned into a FieldError. The renderer holds no mesh itself but looks up the
// filter on its object when it needs bounds. It is registered with the current render system
// between enabling and disabling.
void MeshFilter::describeFields(FieldList<MeshFilter>& fields) {
  fields.custom("mesh", [](MeshFilter& f, const Json& j, FieldReader&) {
    if (FieldReader::isNull(j)) {
      f.mesh_.reset();
    } else if (j.is_string()) {
      std::string name = j.get<std::string>();
      f.mesh_ = builtinMesh(name);
      if (!f.mesh_)
        throw FieldError("unknown built-in mesh '" + name +
                         "' (Cube, Sphere, Cylinder, Capsule, Plane, Quad)");
    } else {
      try {
        f.mesh_ = meshFromDescription(j);
      } catch (const std::invalid_argument& e) {
        throw FieldError(e.what());
      }
    }
  });
}

void MeshRenderer::describeFields(FieldList<MeshRenderer>& fields) {
  auto readMaterial = [](const Json& j, FieldReader& r) {
    std::string path = FieldReader::readString(j);
    auto m = r.resources().load<Material>(path);
    if (!m) throw FieldError("material '" + path + "' not found");
    return m;
  };
  fields
      .custom("materials",
              [readMaterial](MeshRenderer& m, const Json& j, FieldReader& r) {
                m.materials_.clear();
                for (std::size_t i = 0; i < FieldReader::arraySize(j); ++i) {
                  try {
                    m.materials_.push_back(readMaterial(FieldReader::arrayAt(j, i), r));
                  } catch (const FieldError& e) {
                    // The index counts from 0, so a failure in the second entry reads "item 1:
                    // ...".
                    throw FieldError("item " + std::to_string(i) + ": " + e.what());
                  }
                }
              })
      .custom("material", [readMaterial](MeshRenderer& m, const Json& j,
                                         FieldReader& r) { m.materials_ = {readMaterial(j, r)}; })
      .add("castShadows", &MeshRenderer::castShadows)
      .add("receiveShadows", &MeshRenderer::receiveShadows);
}

// Only the first slot changes; materials of later sub-meshes stay. Clearing the flag makes the
// next material() call clone the new material, as its edits would otherwise reach other users of
// it.
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
  ownsFirst_ = false;
}

// The first call swaps the shared material for a clone, and later calls return that same clone
// while the flag stays set. With an empty list a default material is made first and then cloned as
// well.
std::shared_ptr<Material> MeshRenderer::material() {
  if (materials_.empty()) materials_.push_back(std::make_shared<Material>(ShaderKind::Lit, "Default"));
  if (!ownsFirst_) {
    materials_.front() = materials_.front()->clone();
    ownsFirst_ = true;
  }
  return materials_.front();
}

Bounds MeshRenderer::worldBounds() const {
  const Matrix4& m = transform()->localToWorldMatrix();
  MeshFilter* filter = gameObject()->getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) {
    // Without a mesh the result is a box of zero size at the object's position.
    Vector3 p = transform()->position();
    return {p, p};
  }
  Bounds local = filter->sharedMesh()->bounds();
  Bounds out;
  // The bits of i choose the corner: i = 5 (binary 101) takes max x, min y and max z. All eight
  // are needed because after a rotation any of them can be the outermost.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                   i & 4 ? local.max.z : local.min.z};
    Vector3 w = math::transformPoint(m, corner);
    if (i == 0)
      out = {w, w};
    else
      out.encapsulate(w);
  }
  return out;
}

void MeshRenderer::onEnable() { RenderSystem::current().add(this); }
void MeshRenderer::onDisable() { RenderSystem::current().remove(this); }

}  // namespace rr
