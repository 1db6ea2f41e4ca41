// The built-in physics benchmark scene, made of the engine's own objects and components.
#include "app/bench_course.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace rr::app {
namespace {

constexpr int kPieces = 3;
constexpr int kTilesPerPiece = 100;
constexpr int kCubes = 20;

class SwayingCube : public Component {
 public:
  float phase = 0;
  float z = 0;
  void fixedUpdate() override {
    // The position follows from the clock alone and is not added up step by step, so no error
    // builds up over a long run.
    transform()->setPosition({1.5f * std::sin(2 * Time::time() + phase), 0.75f, z});
  }
};

class SteadyTorque : public Component {
 public:
  Rigidbody* body = nullptr;
  void fixedUpdate() override { body->addTorque({30, 0, 0}); }
};

}  // namespace

Rigidbody* buildBenchCourse(Engine&) {
  registerPhysicsTypes();
  for (int p = 0; p < kPieces; ++p) {
    GameObject* piece = GameObject::create("Piece" + std::to_string(p));
    piece->transform()->setPosition({0, 0, 200.0f * static_cast<float>(p)});
    for (int t = 0; t < kTilesPerPiece; ++t) {
      GameObject* tile = GameObject::create("Tile" + std::to_string(t), piece->transform());
      // Tiles are 2 m long and centred on their position: tile 99 ends at 198 + 1 = 199, just
      // where the next piece's first tile begins (200 - 1). The floor therefore has no gap from z
      // -1 to 599.
      tile->transform()->setLocalPosition({0, 0, 2.0f * static_cast<float>(t)});
      tile->addComponent<BoxCollider>()->setSize({4, 0.5f, 2});
    }
  }
  for (int k = 0; k < kCubes; ++k) {
    GameObject* cube = GameObject::create("Cube" + std::to_string(k));
    auto* sway = cube->addComponent<SwayingCube>();
    sway->phase = static_cast<float>(k);
    sway->z = 15.0f + 28.0f * static_cast<float>(k);
    // Starts the cube where its own formula puts it at time 0, so the first fixed step brings no
    // jump. The last cube (k = 19) stands at z 15 + 532 = 547, still over the floor.
    cube->transform()->setPosition({1.5f * std::sin(sway->phase), 0.75f, sway->z});
    cube->addComponent<BoxCollider>();
  }
  GameObject* ball = GameObject::create("Ball");
  ball->transform()->setPosition({0, 1, 0});
  ball->addComponent<SphereCollider>()->setRadius(0.5f);
  auto* rb = ball->addComponent<Rigidbody>();
  rb->setMass(10);
  // The component uses the body without a null check, so it must be set before the first fixed
  // step.
  ball->addComponent<SteadyTorque>()->body = rb;
  return rb;
}

int runBenchCourse(int frames) {
  // The count is later the divisor of the time per frame, so zero has to be refused here.
  if (frames < 1) {
    std::fprintf(stderr, "bench course: --frames must be at least 1, not %d\n", frames);
    return 2;
  }
  log::setConsoleEnabled(false);
  Engine engine;
  Rigidbody* ball = buildBenchCourse(engine);
  engine.system<PhysicsWorld>().syncTransforms();  // the bodies are built before the clock starts
  // Only the frames are timed; building the scene and the first transform sync stay outside the
  // measurement.
  auto start = std::chrono::steady_clock::now();
  engine.runFrames(frames, 1.0 / 60.0);
  auto end = std::chrono::steady_clock::now();
  log::setConsoleEnabled(true);
  double us = std::chrono::duration<double, std::micro>(end - start).count();
  std::printf("frames=%d us_total=%.0f us_per_frame=%.2f ball_z=%.3f\n", frames, us, us / frames,
              ball->position().z);
  return 0;
}

}  // namespace rr::app
