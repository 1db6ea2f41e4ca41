// Props built by the mesh source "prop": their size, parts and tints, closed outward-facing boxes and
// drums, shared meshes for equal descriptions, and bad descriptions named.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/json/json.hpp"
#include "gameplay/prop_mesh_source.hpp"
#include "gameplay/prop_shapes.hpp"
#include "tests/engine/render/mesh_check.hpp"

namespace rr {
namespace {

Json parse(const char* text) { return Json::parse(text); }

// Each undirected edge (by its ends' positions) of a closed surface borders an even number of
// triangles: an open seam or hole leaves an edge with one.
::testing::AssertionResult closedSurface(const Mesh& m) {
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
  for (const auto& sub : m.subMeshes)
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        auto a = key(m.vertices[sub[i + e]]), b = key(m.vertices[sub[i + (e + 1) % 3]]);
        ++edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
      }
  for (const auto& [edge, count] : edges)
    if (count % 2)
      return ::testing::AssertionFailure() << m.name << ": an edge borders " << count << " triangles";
  return ::testing::AssertionSuccess();
}

TEST(PropMesh, ShapesHaveTheirSizeThreePartsAndFaceOutwards) {
  struct Case {
    const char* desc;
    Vector3 size;
    bool closed;
  };
  const Case cases[] = {
      {R"({"shape": "box", "size": [6, 0.6, 8], "bevel": 0.08})", {6, 0.6f, 8}, true},
      {R"({"shape": "box", "size": [0.45, 0.8, 5], "bevel": 0.06, "faceAxis": "x"})", {0.45f, 0.8f, 5}, true},
      {R"({"shape": "box", "size": [1, 1, 1], "bevel": 0})", {1, 1, 1}, true},
      {R"({"shape": "drum", "radius": 0.5, "height": 1.2, "bevel": 0.08, "sides": 24})", {1, 1.2f, 1}, true},
      // The star stands in the field, below the rim: the coin is as thick as its rim.
      {R"({"shape": "coin", "radius": 0.4, "thickness": 0.11})", {0.8f, 0.8f, 0.11f}, false},
      {R"({"shape": "key", "length": 1.4, "thickness": 0.12})", {0, 1.4f, 0.12f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    std::shared_ptr<Mesh> m = propMeshFromJson(parse(c.desc));
    ASSERT_TRUE(m);
    EXPECT_NO_THROW(m->validate());
    EXPECT_TRUE(test::trianglesFaceTheirNormals(*m));
    ASSERT_EQ(m->subMeshes.size(), 3u);
    EXPECT_FALSE(m->subMeshes[0].empty());
    EXPECT_FALSE(m->subMeshes[1].empty());
    if (c.size.x > 0) {
      EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-3f);
    }
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-3f);
    if (c.closed) {
      EXPECT_TRUE(closedSurface(*m));
      // Convex and centred: every triangle faces away from the middle.
      for (const auto& sub : m->subMeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
          Vector3 a = m->vertices[sub[i]], b = m->vertices[sub[i + 1]], d = m->vertices[sub[i + 2]];
          EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f), 0) << "triangle " << i / 3;
        }
    }
  }
}

TEST(PropMesh, BevelsMakeEdgesAndEachPartWearsItsTint) {
  auto m = propMeshFromJson(parse(
      R"({"shape": "box", "size": [2, 1, 3], "bevel": 0.1,
          "tints": {"face": "#ff0000", "side": "#00ff00", "edge": "#0000ff"}})"));
  const Color tint[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  ASSERT_EQ(m->colors.size(), m->vertices.size());
  for (std::size_t part = 0; part < 3; ++part) {
    ASSERT_FALSE(m->subMeshes[part].empty()) << part;
    for (std::uint32_t i : m->subMeshes[part]) {
      EXPECT_EQ(m->colors[i], tint[part]) << "part " << part;
      // Faces lie across y, sides across x or z, and chamfers between two axes.
      Vector3 n = glm::abs(m->normals[i]);
      int axes = (n.x > 1e-3f) + (n.y > 1e-3f) + (n.z > 1e-3f);
      if (part == 0) {
        EXPECT_NEAR(n.y, 1, 1e-4f);
      }
      if (part == 1) {
        EXPECT_TRUE(n.x > 0.999f || n.z > 0.999f);
      }
      if (part == 2) {
        EXPECT_GE(axes, 2);
      }
    }
  }
  // Without a bevel the box has no edge part.
  EXPECT_TRUE(
      propMeshFromJson(parse(R"({"shape": "box", "size": [2, 1, 3], "bevel": 0})"))->subMeshes[2].empty());
}

TEST(PropMesh, CoinHasARimAndAStarOnBothSides) {
  auto m = propMeshFromJson(parse(R"({"shape": "coin", "radius": 0.5, "thickness": 0.1})"));
  // The star's five tips stand out of the field on the front (+z) and the back (-z), inside the rim.
  int tipsFront = 0, tipsBack = 0;
  for (std::uint32_t i : m->subMeshes[2]) {
    Vector3 p = m->vertices[i];
    float r = glm::length(Vector2{p.x, p.y});
    if (std::abs(m->normals[i].z) > 0.999f && r > 0.25f && r < 0.35f) (p.z > 0 ? tipsFront : tipsBack)++;
  }
  EXPECT_GE(tipsFront, 5);
  EXPECT_GE(tipsBack, 5);
  // The field is set in below the rim.
  float fieldZ = 1;
  for (std::uint32_t i : m->subMeshes[0]) fieldZ = std::min(fieldZ, std::abs(m->vertices[i].z));
  EXPECT_LT(fieldZ, 0.05f - 0.01f);
}

TEST(PropMesh, KeyHasAHoleInItsBow) {
  auto m = propMeshFromJson(parse(R"({"shape": "key", "length": 1})"));
  // Nothing of the key lies at the middle of the bow: a player sees through the ring, not a blob.
  float bowY = 1 - 0.23f;
  for (const auto& sub : m->subMeshes)
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
      Vector3 c = (m->vertices[sub[i]] + m->vertices[sub[i + 1]] + m->vertices[sub[i + 2]]) / 3.0f;
      EXPECT_GT(glm::length(Vector2{c.x, c.y - bowY}), 0.1f) << "triangle " << i / 3;
    }
  // The teeth reach out to one side only.
  EXPECT_GT(m->bounds().max.x, 0.15f);
  EXPECT_LT(m->bounds().min.x, -0.15f);  // the bow
  EXPECT_NEAR(m->bounds().min.y, 0, 1e-4f);
}

TEST(PropMesh, EqualDescriptionsShareOneMesh) {
  const char* coin = R"({"shape": "coin", "radius": 0.4})";
  EXPECT_EQ(propMeshFromJson(parse(coin)), propMeshFromJson(parse(coin)));
  EXPECT_NE(propMeshFromJson(parse(coin)), propMeshFromJson(parse(R"({"shape": "coin", "radius": 0.3})")));
}

TEST(PropMesh, BadDescriptionsNameTheMember) {
  struct Case {
    const char* desc;
    const char* says;
  };
  const Case cases[] = {
      {R"({})", "\"shape\""},
      {R"({"shape": "star"})", "unknown shape \"star\""},
      {R"({"shape": "box"})", "\"size\": missing"},
      {R"({"shape": "box", "size": [1, 0, 1]})", "\"size\": side 1 is 0"},
      {R"({"shape": "box", "size": [1, 1, 1], "faceAxis": "w"})", "\"faceAxis\""},
      {R"({"shape": "drum", "radius": -1})", "\"radius\": -1 is outside"},
      {R"({"shape": "coin", "sides": "many"})", "\"sides\""},
      {R"({"shape": "key", "colour": 1})", "\"colour\": unknown member"},
      {R"({"shape": "key", "tints": {"rim": "#fff"}})", "unknown part \"rim\""},
      {R"({"shape": "key", "tints": {"edge": 5}})", "\"tints\": \"edge\""},
  };
  for (const Case& c : cases) {
    try {
      propMeshFromJson(parse(c.desc));
      ADD_FAILURE() << c.desc << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.desc << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace rr
