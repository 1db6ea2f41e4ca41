// Weak caches: they never hold a mesh that nothing else holds, so they stay as small as the pieces in use.
#include "gameplay/course_mesh_cache.hpp"

#include <map>
#include <string>

#include "engine/json/json.hpp"
#include "gameplay/course_mesh.hpp"

namespace rr {
namespace {

template <class Map>
void dropExpired(Map& map) {
  std::erase_if(map, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace

std::shared_ptr<Mesh> sharedCourseMesh(const Json& description) {
  struct Entry {
    std::weak_ptr<Mesh> mesh;
  };
  static std::map<std::string, Entry, std::less<>> built;
  std::string text = description.dump();
  if (auto it = built.find(text); it != built.end())
    if (std::shared_ptr<Mesh> mesh = it->second.mesh.lock()) return mesh;
  std::shared_ptr<Mesh> mesh = courseMeshFromJson(description);
  dropExpired(built);
  built[std::move(text)] = {mesh};
  return mesh;
}

std::shared_ptr<const MeshData> sharedCollisionMesh(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  struct Entry {
    std::weak_ptr<Mesh> mesh;  // the key's owner: a new mesh at a freed address is another entry
    std::weak_ptr<const MeshData> triangles;
  };
  static std::map<const Mesh*, Entry> made;
  if (auto it = made.find(mesh.get()); it != made.end() && it->second.mesh.lock() == mesh)
    if (std::shared_ptr<const MeshData> triangles = it->second.triangles.lock()) return triangles;
  auto triangles = std::make_shared<const MeshData>(toMeshData(*mesh));
  dropExpired(made);
  made[mesh.get()] = {mesh, triangles};
  return triangles;
}

}  // namespace rr
