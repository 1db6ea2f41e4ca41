// MyTool's physics helpers: explosion impulses, layer and collider switches, the in-view test.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using rr::GameObject;
using rr::Vector3;

class MyToolPhysicsTest : public ::testing::Test {
 protected:
  MyToolPhysicsTest() {
    rr::registerPhysicsTypes();
    rr::Physics::setGravity({0, 0, 0});
  }

  GameObject* part(const char* name, GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::create(name, parent ? parent->transform() : nullptr);
    go->transform()->setPosition(at);
    go->addComponent<rr::SphereCollider>();
    go->addComponent<rr::Rigidbody>()->setMass(2);
    return go;
  }

  GameObject* box(const char* name, Vector3 at) {
    GameObject* go = GameObject::create(name);
    go->transform()->setPosition(at);
    go->addComponent<rr::MeshFilter>()->setSharedMesh(rr::builtinMesh("Cube"));
    go->addComponent<rr::MeshRenderer>();
    go->addComponent<rr::BoxCollider>();
    return go;
  }

  rr::Engine engine;
};

TEST_F(MyToolPhysicsTest, ExplosionsPushEveryPartWithinTheStrengthRange) {
  struct Case {
    bool up, withZ;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    GameObject* root = GameObject::create("Wreck");
    std::vector<GameObject*> parts;
    for (int i = 0; i < 6; ++i) parts.push_back(part("Part", root, {static_cast<float>(i) * 3, 0, 0}));
    c.up ? MyTool::ObjAllSonObjsSanKai_dir_up(root, 10, c.withZ)
         : MyTool::ObjAllSonObjsSanKai(root, 10, c.withZ);
    engine.runFrames(2);
    for (GameObject* p : parts) {
      const Vector3 v = p->getComponent<rr::Rigidbody>()->velocity();
      const float speed = rr::math::magnitude(v);
      EXPECT_GE(speed, 0.8f * 10 / 2 - 1e-3f);  // impulse / mass
      EXPECT_LE(speed, 1.2f * 10 / 2 + 1e-3f);
      if (!c.withZ) {
        EXPECT_NEAR(v.z, 0, 1e-4f);
      }
      if (c.up) {
        EXPECT_GE(v.y / speed, 2 / std::sqrt(6.0f) - 1e-3f);  // Y of 2 against at most 1 and 1
      }
    }
    rr::destroyImmediate(root);
  }
  EXPECT_THROW(MyTool::ObjAllSonObjsSanKai(nullptr, 1, false), rr::NullReference);
}

TEST_F(MyToolPhysicsTest, LayerAndColliderSwitches) {
  rr::LayerMask::defineLayer(10, "Ball");
  rr::LayerMask::defineLayer(11, "Wall");
  MyTool::SetCollision("Ball", "Wall", false);
  EXPECT_FALSE(rr::Physics::world().layerCollision(10, 11));
  EXPECT_TRUE(rr::Physics::world().layerCollision(10, 10));
  MyTool::SetCollision("Wall", "Ball", true);
  EXPECT_TRUE(rr::Physics::world().layerCollision(10, 11));
  EXPECT_THROW(MyTool::SetCollision("Ball", "Nowhere", false), std::invalid_argument);

  auto* a1 = part("A1", nullptr, {0, 0, 0})->getComponent<rr::Collider>();
  auto* a2 = part("A2", nullptr, {5, 0, 0})->getComponent<rr::Collider>();
  auto* b1 = part("B1", nullptr, {10, 0, 0})->getComponent<rr::Collider>();
  MyTool::IgnoreCollisions({a1, a2, nullptr}, {b1});
  EXPECT_TRUE(rr::Physics::world().isIgnoringCollision(*a1, *b1));
  EXPECT_TRUE(rr::Physics::world().isIgnoringCollision(*a2, *b1));
  EXPECT_FALSE(rr::Physics::world().isIgnoringCollision(*a1, *a2));
}

TEST_F(MyToolPhysicsTest, InViewNeedsTheFrustumAndAClearLine) {
  auto* cam = GameObject::create("Camera")->addComponent<rr::Camera>();  // at the origin, looking along +Z
  GameObject* ahead = box("Ahead", {0, 0, 10});
  GameObject* behind = box("Behind", {0, 0, -10});
  GameObject* aside = box("Aside", {40, 0, 10});
  EXPECT_TRUE(MyTool::ObjIsInView(ahead, cam));
  EXPECT_FALSE(MyTool::ObjIsInView(behind, cam));
  EXPECT_FALSE(MyTool::ObjIsInView(aside, cam));
  GameObject* wall = box("Wall", {0, 0, 5});
  wall->transform()->setLocalScale({4, 4, 0.2f});
  EXPECT_FALSE(MyTool::ObjIsInView(ahead, cam));  // the wall is hit first
  EXPECT_TRUE(MyTool::ObjIsInView(wall, cam));
}

}  // namespace
