#include "gameplay/autoplay/autoplay_pilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "gameplay/course_path.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {

constexpr float kBrake = 4.0f;        // m/s² the pilot counts on when slowing for what is ahead
constexpr float kResponse = 2.5f;     // 1/s: how hard a speed error is corrected
constexpr float kAirForce = 3000.0f;  // the controller's air push per axis unit (forceScale)
constexpr float kMaxAxis = 15.0f;

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

float AutoplayPilot::targetSpeed(const CoursePath& line, const BallState& ball, int from, float time,
                                 const Probes& probes) {
  float speed = line.speedAt(std::min(from + 1, line.size() - 1));
  // Hold before a gap until the bridge has just lined up, so that the whole wait is left to cross.
  float along = m::distance(ball.position, line.points[std::min(from + 1, line.size() - 1)]);
  for (int i = from + 1; i < line.size() && along < 25; ++i) {
    if (line.markAt(i) == CoursePath::WaitForPlatform) {
      bool bridged = probes.gapBridged && probes.gapBridged(line, i);
      if (waitingAt_ != i) {
        waitingAt_ = i;
        bridgedSince_ = -1;
        crossing_ = false;
      }
      if (bridged && bridgedSince_ < 0) bridgedSince_ = time;
      if (!bridged) bridgedSince_ = -1;
      if (!crossing_ && bridged && along < 2.5f && time - bridgedSince_ < 0.6f) crossing_ = true;
      if (!crossing_) speed = std::min(speed, std::sqrt(2 * kBrake * std::max(0.0f, along - 1.2f)));
      break;
    }
    // Wait short of a swinging arm over the line; once close, go through rather than stop under it.
    if (probes.swept && along > 1.5f && along < 6 && probes.swept(line.points[i]))
      speed = std::min(speed, std::sqrt(2 * kBrake * std::max(0.0f, along - 2.0f)));
    if (i + 1 < line.size()) along += m::distance(line.points[i], line.points[i + 1]);
  }
  return speed;
}

PilotInput AutoplayPilot::steer(const CoursePath& line, const BallState& ball, const rr::Transform& rig,
                                float time, const Probes& probes) {
  PilotInput out;
  if (line.size() < 2) return out;
  CoursePath::Place place =
      lost_ ? line.nearest(ball.position) : line.nearest(ball.position, segment_ - 2, 12);
  if (!lost_ && place.distance > 8) place = line.nearest(ball.position);
  lost_ = false;
  segment_ = place.segment;

  Vector3 v = flat(ball.velocity);
  float speed = m::magnitude(v);
  float lookahead = m::clamp(1.5f + 0.45f * speed, 2.0f, 7.0f);
  Vector3 aim = line.pointAhead(place, lookahead);
  Vector3 dir = m::normalized(flat(aim - ball.position));
  float wanted = targetSpeed(line, ball, segment_, time, probes);
  Vector3 accel = (dir * wanted - v) * kResponse;

  Vector3 forward = m::normalized(flat(rig.forward()));
  Vector3 right = m::normalized(flat(rig.right()));
  float af = m::dot(accel, forward), ar = m::dot(accel, right);
  out.held = true;
  if (ball.grounded) {
    out.dx = ar / ball.torqueScale;
    out.dy = af / ball.torqueScale;
    if (ball.touch) {
      // The touch branch takes 0.6 of the sideways swipe and halves a forward part that is not the
      // larger one.
      out.dx /= 0.6f;
      if (!(out.dy > 0 && out.dy > out.dx * 0.6f)) out.dy *= 2;
    }
    out.dx = m::clamp(out.dx, -kMaxAxis, kMaxAxis);
    out.dy = m::clamp(out.dy, -kMaxAxis, kMaxAxis);
  } else {
    // In the air the push is along the swipe: min(|swipe|, 3) x forceScale on desktop, a fixed
    // forceScale on touch (so a small wish is better left alone).
    float a = std::sqrt(af * af + ar * ar);
    float size = std::min(a * ball.mass / kAirForce, 3.0f);
    if (ball.touch && a * ball.mass < 0.5f * kAirForce) size = 0;
    if (a > 1e-4f && size > 0) {
      out.dx = ar / a * size;
      out.dy = af / a * size;
    }
  }
  return out;
}
