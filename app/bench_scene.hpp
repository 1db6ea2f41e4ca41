// Runs a built-in benchmark scene headless and prints its cost and where its ball ended.
#pragma once
#include <functional>

namespace rr {
class Engine;
class Rigidbody;
}  // namespace rr

namespace rr::app {

// The tiles both scenes roll on: three pieces of 100 static 4 x 0.5 x 2 m box colliders (friction
// 0.6, no bounce), the tiles 2 m apart along +Z from z 0 and the pieces 200 m apart.
void buildBenchTiles();

// Builds the scene with `build` (its bodies made before the clock starts), runs `frames` frames of
// 1/60 s and prints "frames=N us_total=T us_per_frame=P ball_z=Z ball_y=Y"; returns the exit code
// (2 when `frames` is below 1, naming `command`).
int runBenchScene(const char* command, int frames, const std::function<Rigidbody*(Engine&)>& build);

}  // namespace rr::app
