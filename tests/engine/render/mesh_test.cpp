// Built-in meshes (sizes, winding) and mesh combining.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "tests/engine/render/mesh_check.hpp"

namespace rr {
namespace {

// Checks the built-in meshes, combineMeshes and Mesh::validate, mostly through bounds, counts and
// the agreement of triangle winding with the stored normals. Built-in meshes serve as known input
// for the combining tests, so a fault in a primitive can show up there as well. The validation
// test starts from one sound triangle and spoils a copy of it in a different way for each case.
void expectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Primitives, SizesAndWindingOfEveryBuiltInMesh) {
  struct Case {
    const char* name;
    Vector3 min, max;
  };
  const Case cases[] = {
      {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Plane", {-5, 0, -5}, {5, 0, 5}},
      {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    auto m = builtinMesh(c.name);
    // An assertion that ends the test, since the lines below dereference the mesh.
    ASSERT_TRUE(m) << c.name;
    EXPECT_NO_THROW(m->validate()) << c.name;
    EXPECT_GT(m->triangleCount(), 0u) << c.name;
    expectNear(m->bounds().min, c.min, c.name);
    expectNear(m->bounds().max, c.max, c.name);
    EXPECT_TRUE(test::trianglesFaceTheirNormals(*m));
  }
  // An unknown name gives null rather than an exception, so callers have to check the result.
  EXPECT_EQ(builtinMesh("Teapot"), nullptr);
  // Both calls return the same shared mesh, so a change made through one pointer is seen by each
  // holder.
  EXPECT_EQ(builtinMesh("Cube"), builtinMesh("Cube"));
}

TEST(Primitives, QuadAndPlaneFaceTheirViewers) {
  // A quad faces -Z (a default camera behind it looking +Z sees its front); a plane faces up.
  auto quad = builtinMesh("Quad");
  for (const Vector3& n : quad->normals) EXPECT_EQ(n, vec3::back);
  auto plane = builtinMesh("Plane");
  for (const Vector3& n : plane->normals) EXPECT_EQ(n, vec3::up);
}

TEST(CombineMeshes, BakesTransformsAndKeepsSubMeshes) {
  auto cube = builtinMesh("Cube");
  auto quad = builtinMesh("Quad");
  Matrix4 right = glm::translate(Matrix4(1.0f), Vector3{3, 0, 0});
  // The scale is applied first and the move second: the quad's x range of -0.5 to 0.5 becomes 1 to
  // -1, and its z of 0 becomes 4. The negative x scale mirrors the quad, so its triangles must be
  // turned round for the winding check below to hold.
  Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1.0f), Vector3{0, 0, 4}), Vector3{-2, 1, 1});
  auto combined = combineMeshes({{cube, Matrix4(1.0f)}, {cube, right}, {quad, mirrored}});
  ASSERT_EQ(combined->subMeshes.size(), 3u);
  EXPECT_EQ(combined->vertices.size(), 2 * cube->vertices.size() + quad->vertices.size());
  EXPECT_EQ(combined->triangleCount(), 2 * cube->triangleCount() + quad->triangleCount());
  // The low x of -1 comes from the doubled quad; the cubes reach only -0.5. The high x of 3.5 is
  // the moved cube, 3 + 0.5, and the high z of 4 is the quad.
  expectNear(combined->bounds().min, {-1, -0.5f, -0.5f}, "min");
  expectNear(combined->bounds().max, {3.5f, 0.5f, 4}, "max");
  EXPECT_NO_THROW(combined->validate());
  EXPECT_TRUE(test::trianglesFaceTheirNormals(*combined));

  // The last argument merges the parts into one sub-mesh. The entry without a mesh is skipped and
  // adds no triangles.
  auto merged = combineMeshes({{cube, Matrix4(1.0f)}, {cube, right}, {nullptr, Matrix4(1.0f)}}, true);
  EXPECT_EQ(merged->subMeshes.size(), 1u);
  EXPECT_EQ(merged->triangleCount(), 2 * cube->triangleCount());
}

TEST(Mesh, ValidateNamesTheFault) {
  Mesh m("Broken");
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.subMeshes = {{0, 1, 2}};
  EXPECT_NO_THROW(m.validate());
  struct Case {
    std::function<void(Mesh&)> spoil;
    const char* fragment;
  };
  const Case cases[] = {
      {[](Mesh& x) {
         x.normals = {{0, 0, 1}};
       },
       "normals has 1 entries for 3 vertices"},
      {[](Mesh& x) {
         x.subMeshes = {{0, 1}};
       },
       "not whole triangles"},
      {[](Mesh& x) {
         x.subMeshes = {{0, 1, 7}};
       },
       "uses vertex 7 of 3"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one fault from hiding the next.
    Mesh copy = m;
    c.spoil(copy);
    try {
      copy.validate();
      // Reached only when validate accepts the spoiled mesh, so a missing exception fails the
      // test.
      ADD_FAILURE() << c.fragment;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  unsigned before = m.version();
  m.markChanged();
  EXPECT_GT(m.version(), before);
  // Two meshes alive at once have different serials even when both are empty, while the version
  // above counts changes within one mesh.
  EXPECT_NE(Mesh().serial(), Mesh().serial());
}

}  // namespace
}  // namespace rr
