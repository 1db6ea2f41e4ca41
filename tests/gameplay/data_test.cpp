// The shipped playing-scene data: every piece, skin, sky and effect loads, and the pieces chain.
#include <gtest/gtest.h>

#include "engine/assets/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "gameplay/course_path.hpp"
#include "gameplay/obstacles.hpp"
#include "gameplay/pickups.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/config/game_config_data_base.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

class DataTest : public PlayTest {};

// Walks the pieces in order and keeps the one before alive for the comparison. Neither piece is
// moved after loading, so the shipped positions themselves must join up. Level 1 has nothing
// before it and skips that check.
TEST_F(DataTest, EveryLevelPieceStartsWhereThePieceBeforeEnds) {
  GameObject* before = nullptr;
  for (int n = 1; n <= 51; ++n) {
    auto t = loadResource<Template>("Prefabs/Level/Level" + std::to_string(n));
    ASSERT_TRUE(t) << "Level" << n;
    GameObject* piece = instantiate(*t);
    Transform* start = piece->transform()->find("PointRoot/StartPoint");
    ASSERT_NE(start, nullptr) << n;
    EXPECT_NE(start->find("GateFloor"), nullptr) << n;
    EXPECT_NE(start->find("StartStop"), nullptr) << n;
    EXPECT_NE(piece->transform()->find("PointRoot/CameraPoint"), nullptr) << n;
    EXPECT_NE(piece->transform()->find("ResetRoot"), nullptr) << n;
    auto* line = piece->getComponent<CoursePath>();
    ASSERT_NE(line, nullptr) << n;
    ASSERT_GE(line->size(), 10) << n;
    if (before) {
      // The line of the piece before ends on this piece's gate.
      auto* last = before->getComponent<CoursePath>();
      // The line runs half a metre above the floor, so its last point is compared with the start
      // point raised by 0.5.
      EXPECT_LT(math::distance(last->points.back(), start->position() + vec3::up * 0.5f), 0.01f) << n;
      // Destroyed only after its last point was read; no more than two pieces exist at a time.
      destroyImmediate(before);
    }
    before = piece;
  }
}

// Coins, keys and moving platforms are shaped props (not scaled discs and slabs), the platforms with a
// material for each of their parts.
TEST_F(DataTest, EveryCoinKeyAndPlatformIsAShapedProp) {
  int coins = 0, keys = 0, platforms = 0;
  // Gives null when the path or its MeshFilter is missing, so the ASSERT that follows names the
  // level instead of the test crashing on a null pointer.
  auto meshAt = [](Component* c, const char* path) -> const Mesh* {
    Transform* t = c->transform()->find(path);
    MeshFilter* f = t ? t->gameObject()->getComponent<MeshFilter>() : nullptr;
    return f ? f->sharedMesh().get() : nullptr;
  };
  for (int n = 1; n <= 51; ++n) {
    auto t = loadResource<Template>("Prefabs/Level/Level" + std::to_string(n));
    ASSERT_TRUE(t) << "Level" << n;
    GameObject* piece = instantiate(*t);
    for (Coin* c : piece->getComponentsInChildren<Coin>(true)) {
      const Mesh* m = meshAt(c, "Coin/Disc");
      ASSERT_TRUE(m) << n;
      EXPECT_EQ(m->name, "Prop coin") << n;
      ++coins;
    }
    for (Key* k : piece->getComponentsInChildren<Key>(true)) {
      const Mesh* m = meshAt(k, "key/circle/Shape");
      ASSERT_TRUE(m) << n;
      EXPECT_EQ(m->name, "Prop key") << n;
      ++keys;
    }
    for (MovingPlatform* p : piece->getComponentsInChildren<MovingPlatform>(true)) {
      const Mesh* m = meshAt(p, "Plate");
      ASSERT_TRUE(m) << n;
      EXPECT_EQ(m->name, "Prop box") << n;
      // Plate can be followed without a check here, as meshAt has just found it.
      EXPECT_EQ(
          p->transform()->find("Plate")->gameObject()->getComponent<MeshRenderer>()->sharedMaterials().size(),
          3u)
          << n;
      ++platforms;
    }
    destroyImmediate(piece);
  }
  // Without these lower bounds the loops above would pass even if the pieces held no coins, keys
  // or platforms at all.
  EXPECT_GT(coins, 100);
  EXPECT_GT(keys, 5);
  EXPECT_GT(platforms, 0);
}

TEST_F(DataTest, EverySkinAndSkyOfTheTablesIsShipped) {
  // The names come from the config tables, so a row added there without its template or material
  // fails here.
  for (const auto& row : GameConfigDataBase::GetConfigDatas<balls>())
    EXPECT_TRUE(loadResource<Template>("Prefabs/Balls/" + row->name)) << row->name;
  for (const auto& row : GameConfigDataBase::GetConfigDatas<skys>()) {
    auto sky = loadResource<Material>("SkyBox/" + row->name);
    ASSERT_TRUE(sky) << row->name;
    // Loading is not enough for a sky: the material must also use the sky shader.
    EXPECT_EQ(sky->shader(), ShaderKind::Sky);
  }
  // These paths must match the shipped names letter for letter, "GetCion" included. EXPECT lets
  // one run report every missing one.
  for (const char* path :
       {"Effects/GameWin", "Effects/GameCollision", "Effects/GameGetCion", "Prop/Obj_ResetObj", "GameRoot"})
    EXPECT_TRUE(loadResource<Template>(path)) << path;
}

}  // namespace
}  // namespace rr::test
