// The second built-in physics benchmark: the ball rolls the whole run between swaying kinematic cubes.
#pragma once

namespace rr {
class Engine;
class Rigidbody;
}  // namespace rr

namespace rr::app {

// Builds the scene in `engine`: the course's 300 static 4 x 0.5 x 2 m tiles (friction 0.6, no bounce);
// 20 kinematic 1 m cubes at y 0.75 and z 15 + 28k, moved each fixed step to
// x = s (1.5 + 0.3 sin(2t + k)) with s = +1 for even k and -1 for odd k and t the time of that step
// (0 at the first), on the tiles' edges beside the ball's line; a ball of radius 0.5, mass 10,
// friction 0.6, no bounce, no drag, angular drag 0.05 and at most 7 rad/s at (0, 0.75, 0), given a
// torque of 30 about +X every fixed step, whose contacts are delivered to a component as the game's
// ball gets them. Returns the ball's rigid body.
Rigidbody* buildBenchRolling(Engine& engine);

// Runs the scene for `frames` frames of 1/60 s and prints
// "frames=N us_total=T us_per_frame=P ball_z=Z ball_y=Y"; returns the process exit code.
int runBenchRolling(int frames);

}  // namespace rr::app
