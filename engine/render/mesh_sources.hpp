// Meshes a template describes with an object ("mesh": {...}) instead of a built-in name are built by
// mesh sources that the layers above register by name (the game's course pieces). The object's
// "source" member names one; without it the source registered first builds it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/json_fwd.hpp"
#include "engine/render/mesh.hpp"

namespace rr {

// Builds the mesh of a description (without its "source" member), or throws std::invalid_argument
// naming the member at fault.
using MeshSource = std::function<std::shared_ptr<Mesh>(const Json& description)>;

// A second registration under a name replaces the first (and keeps its place).
void registerMeshSource(std::string name, MeshSource source);
void unregisterMeshSource(std::string_view name);

// Throws std::invalid_argument when no source is registered, the named one is not, or the source
// refuses the description.
std::shared_ptr<Mesh> meshFromDescription(const Json& description);

}  // namespace rr
