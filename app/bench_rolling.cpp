// The rolling benchmark scene, made of the engine's own objects and components.
#include "app/bench_rolling.hpp"

#include <cmath>
#include <string>

#include "app/bench_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rr::app {
namespace {

constexpr float kFixedStep = 0.02f;

// Sways on its tile edge beside the ball's line; t counts the fixed steps it has taken.
class EdgeCube : public Component {
 public:
  int k = 0;
  float z = 0;
  int steps = 0;
  static float xAt(int k, float t) {
    float side = k % 2 == 0 ? 1.0f : -1.0f;
    return side * (1.5f + 0.3f * std::sin(2 * t + static_cast<float>(k)));
  }
  void fixedUpdate() override {
    float t = static_cast<float>(steps++) * kFixedStep;
    transform()->setPosition({xAt(k, t), 0.75f, z});
  }
};

// Torques the ball every fixed step and takes its contacts as the game's ball does: each message
// reads what touched it and the first contact point.
class RollingBall : public Component {
 public:
  Rigidbody* body = nullptr;
  int touching = 0;
  Vector3 lastPoint{0, 0, 0};
  void fixedUpdate() override { body->addTorque({30, 0, 0}); }
  void onCollisionEnter(const Collision& c) override {
    ++touching;
    take(c);
  }
  void onCollisionStay(const Collision& c) override { take(c); }
  void onCollisionExit(const Collision&) override { --touching; }

 private:
  void take(const Collision& c) {
    if (!c.contacts.empty() && c.gameObject->compareTag("Untagged")) lastPoint = c.contacts.front().point;
  }
};

}  // namespace

Rigidbody* buildBenchRolling(Engine&) {
  registerPhysicsTypes();
  buildBenchTiles();
  for (int k = 0; k < 20; ++k) {
    GameObject* cube = GameObject::create("Cube" + std::to_string(k));
    auto* sway = cube->addComponent<EdgeCube>();
    sway->k = k;
    sway->z = 15.0f + 28.0f * static_cast<float>(k);
    cube->transform()->setPosition({EdgeCube::xAt(k, 0), 0.75f, sway->z});
    cube->addComponent<BoxCollider>();
    cube->addComponent<Rigidbody>()->setKinematic(true);
  }
  GameObject* ball = GameObject::create("Ball");
  ball->transform()->setPosition({0, 0.75f, 0});
  auto* sphere = ball->addComponent<SphereCollider>();
  sphere->setRadius(0.5f);
  sphere->setFriction(0.6f);
  sphere->setBounciness(0);
  auto* rb = ball->addComponent<Rigidbody>();
  rb->setMass(10);
  rb->setDrag(0);
  rb->setAngularDrag(0.05f);
  rb->setMaxAngularVelocity(7);
  ball->addComponent<RollingBall>()->body = rb;
  return rb;
}

int runBenchRolling(int frames) { return runBenchScene("bench rolling", frames, buildBenchRolling); }

}  // namespace rr::app
