// The built-in physics benchmark scene, made of the engine's own objects and components.
#include "app/bench_course.hpp"

#include <cmath>
#include <string>

#include "app/bench_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace rr::app {
namespace {

// The last cube stands at z 15 + 28 * 19 = 547, still over the tiles, whose last centre is at z
// 598.
constexpr int kCubes = 20;

// Computes its place from the clock instead of adding up steps, so no error builds up. It crosses
// the ball's line at x 0, and a full sway takes pi seconds.
class SwayingCube : public Component {
 public:
  float phase = 0;
  float z = 0;
  void fixedUpdate() override {
    transform()->setPosition({1.5f * std::sin(2 * Time::time() + phase), 0.75f, z});
  }
};

class SteadyTorque : public Component {
 public:
  Rigidbody* body = nullptr;
  // There is no null check: body must be set before the first fixed step.
  void fixedUpdate() override { body->addTorque({30, 0, 0}); }
};

}  // namespace

Rigidbody* buildBenchCourse(Engine&) {
  registerPhysicsTypes();
  buildBenchTiles();
  for (int k = 0; k < kCubes; ++k) {
    GameObject* cube = GameObject::create("Cube" + std::to_string(k));
    auto* sway = cube->addComponent<SwayingCube>();
    sway->phase = static_cast<float>(k);
    sway->z = 15.0f + 28.0f * static_cast<float>(k);
    // The sway formula at time 0, so that the cube starts on its path.
    cube->transform()->setPosition({1.5f * std::sin(sway->phase), 0.75f, sway->z});
    cube->addComponent<BoxCollider>();
  }
  GameObject* ball = GameObject::create("Ball");
  // The ball's underside starts at y 0.5 and the tiles' tops are at 0.25, so it drops a little
  // before it rolls.
  ball->transform()->setPosition({0, 1, 0});
  ball->addComponent<SphereCollider>()->setRadius(0.5f);
  auto* rb = ball->addComponent<Rigidbody>();
  rb->setMass(10);
  ball->addComponent<SteadyTorque>()->body = rb;
  return rb;
}

int runBenchCourse(int frames) { return runBenchScene("bench course", frames, buildBenchCourse); }

}  // namespace rr::app
