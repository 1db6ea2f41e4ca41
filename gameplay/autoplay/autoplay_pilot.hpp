// The bot's hands: from the course line and the ball's state, the swipe a player would make this
// frame (primary button held and the mouse axes' movement).
#pragma once
#include "engine/math/math.hpp"

class CoursePath;
namespace rr {
class Transform;
}

struct PilotInput {
  bool held = false;
  float dx = 0, dy = 0;  // "Mouse X", "Mouse Y" axis units this frame
};

// What the pilot knows of the ball.
struct BallState {
  rr::Vector3 position{0, 0, 0};
  rr::Vector3 velocity{0, 0, 0};
  bool grounded = true;
  float mass = 1;
  float torqueScale = 1;  // the controller's torque per axis unit, over the ball's rolling inertia
  bool touch = false;     // the controller's touch branch (x 0.6 sideways, weak forward halved)
};

class AutoplayPilot {
 public:
  // Whether the stretch after a wait mark is bridged now (a moving platform lined up).
  using GapCheck = bool (*)(const CoursePath& line, int markPoint);
  // Whether a moving obstacle (a hammer's arm, a spinning bar) stands over this point of the line.
  using SweepCheck = bool (*)(const rr::Vector3& point);
  struct Probes {
    GapCheck gapBridged = nullptr;
    SweepCheck swept = nullptr;
  };

  PilotInput steer(const CoursePath& line, const BallState& ball, const rr::Transform& rig, float time,
                   const Probes& probes);
  // The ball was put back somewhere: search the whole line again.
  void relocate() { lost_ = true; }
  int segment() const { return segment_; }

 private:
  float targetSpeed(const CoursePath& line, const BallState& ball, int from, float time,
                    const Probes& probes);

  int segment_ = 0;
  bool lost_ = true;
  int waitingAt_ = -1;       // a wait mark the pilot is holding at
  float bridgedSince_ = -1;  // when the gap there was last seen to close
  bool crossing_ = false;
};
