// The swipe-to-push rule of the ball: what this frame's pointer movement asks of the rigid body.
#pragma once
#include "engine/math/math.hpp"

struct SteerInput {
  bool desktop = true;   // mouse branch, else touch branch
  bool pressed = false;  // primary button held (desktop) or first touch moved (touch)
  float dx = 0, dy = 0;  // mouse axes of this frame
  bool grounded = true;
  float angle = 0;  // travel vs rig heading, degrees
  float dt = 0;
  rr::Vector3 rigForward{0, 0, 1}, rigRight{1, 0, 0};
  rr::Vector3 swipeWorld{0, 0, 0};  // (dx, 0, dy) normalised, turned into world space by the rig
};

struct SteerTuning {
  float initial_torque = 1000;
  float forceScale = 3000;
  float AddTorqueScale = 1;
  float AddForceScale = 1;
};

struct SteerOutput {
  rr::Vector3 sideTorque{0, 0, 0};     // about the rig's backward axis, from dx
  rr::Vector3 forwardTorque{0, 0, 0};  // about the rig's right axis, from dy
  rr::Vector3 airForce{0, 0, 0};
  bool dampSpin = false;  // scale the spin's x and z by 0.9 and drop its y
  float addIncrement = 0;
};

// `addIncrement` is the ramp carried from the last frame.
SteerOutput steerBall(const SteerInput& in, const SteerTuning& tuning, float addIncrement);
