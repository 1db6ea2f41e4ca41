// Course meshes shared by every piece that describes them alike, and the triangles their mesh
// colliders use: a piece loaded again, or got ready before it loads, builds neither a second time.
// An entry lasts while something holds its mesh; course meshes are not changed once built.
#pragma once
#include <memory>

#include "engine/json/json_fwd.hpp"
#include "engine/math/mesh_data.hpp"
#include "engine/render/mesh.hpp"

namespace rr {

// The mesh source "course": courseMeshFromJson, one mesh for equal descriptions.
std::shared_ptr<Mesh> sharedCourseMesh(const Json& description);

// The triangles of `mesh` for a mesh collider, one object per mesh: the physics world knows a
// collision mesh got ready ahead by that object.
std::shared_ptr<const MeshData> sharedCollisionMesh(const std::shared_ptr<Mesh>& mesh);

}  // namespace rr
