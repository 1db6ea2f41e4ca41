// The built-in physics benchmark: a course of box tiles, moving cubes and a torqued ball, run headless.
#pragma once

namespace rr {
class Engine;
class Rigidbody;
}  // namespace rr

namespace rr::app {

// Builds the scene in `engine`: three pieces of 100 static 4 x 0.5 x 2 m tiles (2 m apart along +Z,
// pieces 200 m apart), 20 collider-only 1 m cubes at y 0.75 (one every 28 m from z 15) moved each
// fixed step to x = 1.5 sin(2t + k), and a ball of radius 0.5 and mass 10 at (0, 1, 0) given a torque
// of 30 about +X every fixed step. Returns the ball's rigid body.
Rigidbody* buildBenchCourse(Engine& engine);

// Runs the scene for `frames` frames of 1/60 s and prints
// "frames=N us_total=T us_per_frame=P ball_z=Z ball_y=Y"; returns the process exit code.
int runBenchCourse(int frames);

}  // namespace rr::app
