/*
 * Turns one frame of swipe input into torques on the ground or a push in the air. It keeps no
 * state: the ramp goes in and the new ramp comes out, so the caller must store it between frames.
 */
#include "gameplay/ball_steering.hpp"

#include <algorithm>
#include <cmath>

using rr::Vector3;

SteerOutput steerBall(const SteerInput& in, const SteerTuning& t, float addIncrement) {
  SteerOutput out;
  float a = std::sqrt(in.dx * in.dx + in.dy * in.dy);
  float dx = rr::math::clamp(in.dx, -15, 15), dy = rr::math::clamp(in.dy, -15, 15);
  Vector3 v = in.swipeWorld;
  Vector3 back = -in.rigForward;
  if (!in.pressed) {
    // Released, the ramp falls by 1 per second on desktop and 2 on touch, never below 0.
    out.addIncrement = std::max(addIncrement - (in.desktop ? 1 : 2) * in.dt, 0.0f);
    return out;
  }
  out.dampSpin = dy < 0 && std::abs(in.angle) < 10;
  // From zero, the ramp reaches full strength after 0.1 s.
  float c = std::min(addIncrement + 10 * in.dt, 1.0f);
  out.addIncrement = c;
  if (in.desktop) {
    if (in.grounded) {
      out.sideTorque = t.AddTorqueScale * dx * c * t.initial_torque * back;
      out.forwardTorque = t.AddTorqueScale * dy * c * t.initial_torque * in.rigRight;
    } else {
      out.airForce = t.AddForceScale * std::min(a, 3.0f) * t.forceScale * Vector3{v.x, 0, v.z};
    }
    return out;
  }
  float y = dy * c, x = dx * c * 0.6f;
  if (!(y > 0 && y > x)) y *= 0.5f;
  if (in.grounded) {
    out.sideTorque = x * t.initial_torque * back;
    out.forwardTorque = y * t.initial_torque * in.rigRight;
  } else {
    out.airForce = c * t.forceScale * Vector3{v.x, 0, v.z};
  }
  return out;
}
