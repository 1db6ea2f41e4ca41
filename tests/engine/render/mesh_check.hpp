// Checks shared by the mesh tests: every triangle faces the way its vertex normals point.
#pragma once
#include <gtest/gtest.h>

#include "engine/render/mesh.hpp"

namespace rr::test {

// Compares each triangle's winding with the sum of its corner normals, then checks that normals
// have unit length, stopping at the first failure.
inline ::testing::AssertionResult trianglesFaceTheirNormals(const Mesh& m) {
  for (const auto& sub : m.subMeshes)
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
      const Vector3& a = m.vertices[sub[i]];
      Vector3 face = glm::cross(m.vertices[sub[i + 1]] - a, m.vertices[sub[i + 2]] - a);
      Vector3 n = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
      // Only the sign matters, so neither vector is normalised. A triangle without area gives zero
      // and fails too.
      if (glm::dot(face, n) <= 0)
        return ::testing::AssertionFailure()
               << m.name << ": triangle " << i / 3 << " faces away from its normals";
    }
  for (const Vector3& n : m.normals)
    if (std::abs(glm::length(n) - 1) > 1e-3f)
      return ::testing::AssertionFailure() << m.name << ": normal not unit";
  return ::testing::AssertionSuccess();
}

}  // namespace rr::test
