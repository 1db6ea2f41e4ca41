// The course surfaces of a level piece before it loads: their meshes built and held, and their
// collision data building in the physics world meanwhile, so that the piece shares both when it loads
// and the physics step after it waits for no build. Nothing of the piece is created (its obstacles
// start moving when it loads, as before).
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/math/mesh_data.hpp"
#include "engine/render/mesh.hpp"

class CourseAhead {
 public:
  // Gets the surfaces of `piece` ready in place of what was held; null holds nothing.
  void prepare(const rr::Template* piece);
  std::size_t surfaceCount() const { return triangles_.size(); }

 private:
  std::vector<std::shared_ptr<rr::Mesh>> meshes_;
  std::vector<std::shared_ptr<const rr::MeshData>> triangles_;
};
