// Triangle mesh description shared by static mesh colliders and mesh drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"

namespace rr {

// Vertices in the owning object's local space; three indices per triangle.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace rr
