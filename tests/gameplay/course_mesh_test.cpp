// Course pieces: where paths end, where the rolling surface lies for each profile, and bad descriptions.
#include <gtest/gtest.h>

#include "engine/json/json.hpp"
#include "gameplay/course_mesh.hpp"
#include "gameplay/course_mesh_cache.hpp"
#include "tests/engine/render/mesh_check.hpp"

namespace rr {
namespace {

// Each case walks a path from the origin, facing +z, and checks the frame coursePathEnd returns. A
// positive turn goes to the right and a negative one to the left.
TEST(CoursePath, EndsOfStraightsArcsAndRises) {
  struct Case {
    const char* what;
    std::vector<PathSegment> path;
    Vector3 end;
    Vector3 forward;
  };
  // For the u-turn, the half circle of radius 2 ends at x = 4 facing -z, and the straight of 3
  // then leads to (4, 0, -3). The falling straight drops 2 over 10, so its forward is (0, -0.2, 1)
  // made unit length; the 10 is measured along the ground, not along the slope.
  const Case cases[] = {
      {"straight", {{10, 0, 0, 0}}, {0, 0, 10}, {0, 0, 1}},
      {"right turn", {{0, 90, 5, 0}}, {5, 0, 5}, {1, 0, 0}},
      {"left turn", {{0, -90, 5, 0}}, {-5, 0, 5}, {-1, 0, 0}},
      {"u-turn then straight", {{0, 180, 2, 0}, {3, 0, 0, 0}}, {4, 0, -3}, {0, 0, -1}},
      {"falling straight", {{10, 0, 0, -2}}, {0, -2, 10}, glm::normalize(Vector3{0, -0.2f, 1})},
  };
  for (const Case& c : cases) {
    PathFrame end = coursePathEnd(c.path);
    EXPECT_NEAR(glm::distance(end.position, c.end), 0, 1e-3f) << c.what;
    EXPECT_NEAR(glm::distance(end.forward, c.forward), 0, 1e-3f) << c.what;
    // Right must stay square to forward, and up must not tip over, even after a half turn or on a
    // slope.
    EXPECT_NEAR(glm::dot(end.right, end.forward), 0, 1e-4f) << c.what;
    EXPECT_GT(end.up.y, 0) << c.what;
  }
}

TEST(CourseMesh, RollingSurfaceLiesOnThePathLine) {
  // For each profile: the highest (floor, rails) or lowest inner (pipe, trough) point at the path is y = 0.
  struct Case {
    const char* desc;
    float top;     // expected highest point of the mesh
    float bottom;  // expected lowest point
  };
  // The tube shows how the numbers come about: its inner bottom is at 0, so the axis is at 1.5 and
  // the outer wall 1.6 from it, which gives 3.1 and -0.1. The rails have their top at 0 and so
  // reach one diameter down. The half pipe's rim is one radius up, and its wall lies below the
  // path.
  const Case cases[] = {
      {R"({"profile": "floor", "width": 4, "thickness": 0.5, "path": [{"straight": 10}]})", 0, -0.5f},
      {R"({"profile": "rail", "radius": 0.25, "path": [{"straight": 10}]})", 0, -0.5f},
      {R"({"profile": "twinRail", "gauge": 1, "radius": 0.1, "path": [{"straight": 10}]})", 0, -0.2f},
      {R"({"profile": "halfPipe", "radius": 2, "thickness": 0.2, "path": [{"straight": 10}]})", 2, -0.2f},
      {R"({"profile": "tube", "radius": 1.5, "thickness": 0.1, "path": [{"straight": 6}, {"turn": 90, "radius": 6}]})",
       3.1f, -0.1f},
  };
  for (const Case& c : cases) {
    auto mesh = courseMeshFromJson(Json::parse(c.desc));
    EXPECT_NO_THROW(mesh->validate()) << c.desc;
    EXPECT_NEAR(mesh->bounds().max.y, c.top, 0.02f) << c.desc;
    EXPECT_NEAR(mesh->bounds().min.y, c.bottom, 0.02f) << c.desc;
    EXPECT_TRUE(test::trianglesFaceTheirNormals(*mesh));
  }
}

TEST(CourseMesh, TubeInsideFacesTheAxis) {
  auto tube = courseMeshFromJson(
      Json::parse(R"({"profile": "tube", "radius": 1, "sides": 12, "path": [{"straight": 4}]})"));
  // The lowest inner vertex at the start: its normal points up, toward the tube's axis.
  bool found = false;
  // One match is enough, as other vertices may sit at the same point with other normals. With
  // radius 1 the axis is at y = 1, so the inside normal at the origin has y near 1; a normal
  // facing out of the tube would have y near -1 and is not accepted.
  for (std::size_t i = 0; i < tube->vertices.size(); ++i) {
    const Vector3& v = tube->vertices[i];
    if (std::abs(v.x) < 1e-4f && std::abs(v.y) < 1e-4f && std::abs(v.z) < 1e-4f && tube->normals[i].y > 0.99f)
      found = true;
  }
  EXPECT_TRUE(found);
}

// The conversion may neither merge vertices nor drop triangles: the counts must agree, with three
// indices for each triangle and each index inside the vertex list.
TEST(CourseMesh, FeedsStaticCollidersWithTheSameTriangles) {
  auto mesh = courseMeshFromJson(
      Json::parse(R"({"profile": "halfPipe", "path": [{"straight": 5}, {"turn": 30, "radius": 9}]})"));
  MeshData data = toMeshData(*mesh);
  EXPECT_EQ(data.vertices.size(), mesh->vertices.size());
  EXPECT_EQ(data.indices.size(), mesh->triangleCount() * 3);
  for (std::uint32_t i : data.indices) ASSERT_LT(i, data.vertices.size());
}

TEST(CourseMesh, BadDescriptionsNameTheMember) {
  struct Case {
    const char* desc;
    const char* fragment;
  };
  // Indices in the messages count from 0, so the turn without a radius, second in its path, is
  // path[1]. The misspelt "widht" is deliberate: an unknown member has to be refused, not passed
  // over in favour of a default width.
  const Case cases[] = {
      {R"([1, 2])", "expected an object"},
      {R"({"path": [{"straight": 1}]})", "\"profile\" (text) is missing"},
      {R"({"profile": "spiral", "path": [{"straight": 1}]})", "unknown profile \"spiral\""},
      {R"({"profile": "floor"})", "\"path\" must be a non-empty array"},
      {R"({"profile": "floor", "path": [{"straight": -1}]})",
       "path[0]: \"straight\" must be a length above 0"},
      {R"({"profile": "floor", "path": [{"straight": 2}, {"turn": 45}]})", "path[1]: a turn needs"},
      {R"({"profile": "floor", "path": [{"loop": 1}]})", "path[0]: needs \"straight\" or \"turn\""},
      {R"({"profile": "floor", "width": -2, "path": [{"straight": 1}]})", "\"width\" is -2"},
      {R"({"profile": "floor", "widht": 2, "path": [{"straight": 1}]})", "unknown member \"widht\""},
      {R"({"profile": "rail", "radius": "thick", "path": [{"straight": 1}]})", "\"radius\""},
  };
  for (const Case& c : cases) {
    try {
      courseMeshFromJson(Json::parse(c.desc));
      // Reached only when nothing was thrown. An exception of a type not derived from
      // std::invalid_argument is not caught here and fails the test as well.
      ADD_FAILURE() << "accepted " << c.desc;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(CourseMeshCache, EqualDescriptionsShareAMeshAndItsTrianglesWhileTheyAreHeld) {
  const char* kFloor = R"({"profile": "floor", "width": 4, "path": [{"straight": 6}]})";
  // The text is parsed twice, so the two calls share no Json object; the same pointer can only
  // come from comparing what the descriptions say.
  std::shared_ptr<Mesh> a = sharedCourseMesh(Json::parse(kFloor));
  std::shared_ptr<Mesh> b = sharedCourseMesh(Json::parse(kFloor));
  EXPECT_EQ(a, b);
  EXPECT_NE(sharedCourseMesh(Json::parse(R"({"profile": "floor", "width": 5, "path": [{"straight": 6}]})")),
            a);
  std::shared_ptr<const MeshData> triangles = sharedCollisionMesh(a);
  // Asked through b, which is the same mesh as a, so the triangles have to be the ones already
  // made.
  EXPECT_EQ(sharedCollisionMesh(b), triangles);
  EXPECT_EQ(triangles->indices, toMeshData(*a).indices);
  EXPECT_EQ(triangles->vertices, toMeshData(*a).vertices);
  // Nothing is kept for nobody: released, they are built anew.
  std::weak_ptr<Mesh> released = a;
  // Weak pointers watch the objects without keeping them alive. Once a, b and triangles are reset,
  // both must have expired, which shows that the cache itself owns neither the mesh nor its
  // triangles.
  std::weak_ptr<const MeshData> releasedTriangles = triangles;
  a.reset();
  b.reset();
  triangles.reset();
  EXPECT_TRUE(released.expired());
  EXPECT_TRUE(releasedTriangles.expired());
  EXPECT_TRUE(sharedCourseMesh(Json::parse(kFloor)));
}

}  // namespace
}  // namespace rr
