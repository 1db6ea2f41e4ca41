// The timed run shared by the built-in benchmark scenes.
#include "app/bench_scene.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rr::app {

// Tile t of piece p lies at z 200p + 2t, so tile 5 of piece 1 is at 210. The tiles are 2 m long
// and a piece's last is at 198 from its start, so the three pieces join without a gap.
void buildBenchTiles() {
  constexpr int kPieces = 3;
  constexpr int kTilesPerPiece = 100;
  for (int p = 0; p < kPieces; ++p) {
    GameObject* piece = GameObject::create("Piece" + std::to_string(p));
    piece->transform()->setPosition({0, 0, 200.0f * static_cast<float>(p)});
    for (int t = 0; t < kTilesPerPiece; ++t) {
      GameObject* tile = GameObject::create("Tile" + std::to_string(t), piece->transform());
      tile->transform()->setLocalPosition({0, 0, 2.0f * static_cast<float>(t)});
      auto* box = tile->addComponent<BoxCollider>();
      box->setSize({4, 0.5f, 2});
      box->setFriction(0.6f);
      box->setBounciness(0);
    }
  }
}

int runBenchScene(const char* command, int frames, const std::function<Rigidbody*(Engine&)>& build) {
  // Also keeps the division by frames below from meeting a zero.
  if (frames < 1) {
    std::fprintf(stderr, "%s: --frames must be at least 1, not %d\n", command, frames);
    return 2;
  }
  // Off during the build and the run, so that console logging adds nothing to the measured time.
  log::setConsoleEnabled(false);
  Engine engine;
  Rigidbody* ball = build(engine);
  engine.system<PhysicsWorld>().syncTransforms();  // the bodies are built before the clock starts
  auto start = std::chrono::steady_clock::now();
  engine.runFrames(frames, 1.0 / 60.0);
  auto end = std::chrono::steady_clock::now();
  log::setConsoleEnabled(true);
  double us = std::chrono::duration<double, std::micro>(end - start).count();
  // Read while the engine is still in scope; the ball has to survive the run.
  Vector3 at = ball->position();
  // 600 frames in 30000 us print as us_per_frame=50.00.
  std::printf("frames=%d us_total=%.0f us_per_frame=%.2f ball_z=%.3f ball_y=%.3f\n", frames, us, us / frames,
              at.z, at.y);
  return 0;
}

}  // namespace rr::app
