#include "gameplay/course_ahead.hpp"

#include <exception>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/mesh_sources.hpp"
#include "gameplay/course_mesh_cache.hpp"

void CourseAhead::prepare(const rr::Template* piece) {
  std::vector<std::shared_ptr<rr::Mesh>> meshes;
  std::vector<std::shared_ptr<const rr::MeshData>> triangles;
  if (piece) {
    try {
      rr::forEachActiveObject(*piece, [&](const rr::TemplateObject& object) {
        if (!object.has("CourseSurface")) return;
        // Built as the object's MeshFilter will build it, so that it gets this very mesh.
        const rr::Json* description = object.field("MeshFilter", "mesh");
        if (!description || !description->is_object()) return;
        meshes.push_back(rr::meshFromDescription(*description));
        triangles.push_back(rr::sharedCollisionMesh(meshes.back()));
      });
    } catch (const std::exception& e) {
      // The piece itself reports the fault when it loads; its meshes are then built as it does.
      rr::log::warn(rr::format("course of '{}' not got ready ahead: {}", piece->source(), e.what()));
      meshes.clear();
      triangles.clear();
    }
  }
  rr::Physics::world().prepareMeshes(triangles);
  meshes_ = std::move(meshes);
  triangles_ = std::move(triangles);
}
