// Mesh sources: the one a description names (or the first registered) builds it, without "source".
#include "engine/render/mesh_sources.hpp"

#include <gtest/gtest.h>

#include "engine/json/json.hpp"
#include "engine/render/primitives.hpp"

namespace rr {
namespace {

// Checks how a mesh description finds the source that builds it. Tests register sources made by
// recording, which copy the description they receive into a Json owned by the test and answer with
// a built-in mesh, so one call shows both which source ran and what it was given. The registry is
// shared between tests, so TearDown removes both names; the case that expects no source depends on
// that.
class MeshSourcesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"first", "second"}) unregisterMeshSource(name);
  }
  // A source that remembers what it was given and answers with a built-in mesh.
  MeshSource recording(const char* mesh, Json* seen) {
    // The lambda keeps the seen pointer, so the test's Json must live as long as the source can
    // still be called.
    return [mesh, seen](const Json& description) {
      *seen = description;
      if (description.contains("bad")) throw std::invalid_argument("member \"bad\" is bad");
      return builtinMesh(mesh);
    };
  }
  static std::string errorOf(const char* text) {
    try {
      meshFromDescription(Json::parse(text));
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(MeshSourcesTest, NoSourceIsAnErrorNamingTheFault) {
  EXPECT_EQ(errorOf(R"({"profile": "floor"})"), "a mesh description, but no mesh source is registered");
}

TEST_F(MeshSourcesTest, TheNamedSourceOrTheFirstBuildsTheDescriptionWithoutItsSourceMember) {
  Json firstSeen, secondSeen;
  registerMeshSource("first", recording("Cube", &firstSeen));
  registerMeshSource("second", recording("Sphere", &secondSeen));

  // With no "source" member the earliest registration wins. Comparing the results works because
  // builtinMesh returns the same mesh for the same name.
  EXPECT_EQ(meshFromDescription(Json::parse(R"({"size": 2})")), builtinMesh("Cube"));
  EXPECT_EQ(firstSeen, Json::parse(R"({"size": 2})"));
  EXPECT_EQ(meshFromDescription(Json::parse(R"({"source": "second", "size": 3})")), builtinMesh("Sphere"));
  EXPECT_EQ(secondSeen, Json::parse(R"({"size": 3})"));

  struct Case {
    const char* description;
    const char* error;
  } cases[] = {
      {R"({"source": "third"})", "mesh description: unknown source \"third\" (registered: first, second)"},
      {R"({"source": 2})", "mesh description: member \"source\" must be text"},
      {R"({"source": "second", "bad": 1})", "member \"bad\" is bad"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.description), c.error) << c.description;
}

TEST_F(MeshSourcesTest, RegisteringAgainReplacesTheSourceInItsPlace) {
  Json seen;
  registerMeshSource("first", recording("Cube", &seen));
  registerMeshSource("second", recording("Sphere", &seen));
  registerMeshSource("first", recording("Capsule", &seen));
  // Had the second registration of "first" moved it to the end, "second" would now be the default
  // and this would give the Sphere.
  EXPECT_EQ(meshFromDescription(Json::parse("{}")), builtinMesh("Capsule"));
  unregisterMeshSource("first");
  EXPECT_EQ(meshFromDescription(Json::parse("{}")), builtinMesh("Sphere"));
}

}  // namespace
}  // namespace rr
