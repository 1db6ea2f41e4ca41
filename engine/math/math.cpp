// Math helpers with the engine's conventions, over GLM.
#include "engine/math/math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rr::math {

// The lower bound is applied last, so it wins when the bounds are crossed: clamp(5, 3, 1) gives 3.
// A NaN value fails the inner comparison and comes out as max.
float clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for a falling range too: inverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. An empty range
// gives 0 instead of dividing by zero.
float inverseLerp(float a, float b, float value) { return a != b ? clamp01((value - a) / (b - a)) : 0.0f; }
float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  // A negative maxDelta gets here even when close to the target and steps away from it.
  return current + (target > current ? maxDelta : -maxDelta);
}
// floor rounds towards minus infinity, so negative input wraps upwards: repeat(-30, 360) is -30 +
// 360 = 330. The clamp holds rounding errors within the range.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}
bool approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude but at least 8e-6, so the relative part
  // takes over above a magnitude of 8; at 1000 it is about 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * clamp01(t); }
Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero-length test matters for a negative maxDistance, which would otherwise lead to a
  // division by zero below.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}
float magnitude(const Vector3& v) { return glm::length(v); }
float sqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 normalized(const Vector3& v) {
  float len = glm::length(v);
  // The exact zero is a signal: angleAxis, fromToRotation and lookRotation compare against it to
  // detect a missing direction.
  return len > kEpsilon ? v / len : Vector3{0, 0, 0};
}
Vector3 cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
float dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 project(const Vector3& v, const Vector3& onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  // Dividing by the squared length means onNormal need not be a unit vector. A vanishing normal
  // gives zero, which makes projectOnPlane return its input unchanged.
  return sq < 1e-15f ? Vector3{0, 0, 0} : onNormal * (glm::dot(v, onNormal) / sq);
}
Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - project(v, planeNormal); }
Vector3 clampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0 ? v / len * maxLength : v;
}
float angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  float c = clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}
float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float unsignedAngle = angle(from, to);
  // Forward to right about up has the cross product (0, 1, 0), hence +90. Parallel or opposite
  // vectors have no cross product and count as positive.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

float magnitude(const Vector2& v) { return glm::length(v); }
Vector2 normalized(const Vector2& v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vector2{0, 0};
}
Vector2 lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * clamp01(t); }

Color lerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color lerp(const Color& a, const Color& b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed: the step then aims at a nearer goal, current - change,
  // while originalTo keeps the real target for the overshoot test.
  change = clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // output equals originalTo by now, so the velocity ends at zero and the next call starts from
    // rest; the test avoids 0 / 0.
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTo = target;
  // The length is limited, not each component, so the direction of the motion is kept.
  change = clampMagnitude(change, maxSpeed * smoothTime);
  Vector3 goal = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vector3 output = goal + (change + temp) * exp;
  // Positive when the output lies beyond the target as seen from the start. When current equals
  // target the product is 0, so an existing velocity may still carry the value away.
  if (glm::dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vector3{0, 0, 0};
  }
  return output;
}

Quaternion identity() { return Quaternion(1, 0, 0, 0); }

Quaternion angleAxis(float degrees, const Vector3& axis) {
  // A unit axis (the world's axes, mostly) is taken as it is: normalising would give it back unchanged.
  Vector3 n = glm::dot(axis, axis) == 1.0f ? axis : normalized(axis);
  // An axis too short to normalise means no turn, whatever the angle.
  if (n == Vector3{0, 0, 0}) return identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

namespace {
// The cosine and sine of a half angle. Most turns leave an axis alone, and a zero needs no call:
// cos(+-0) is 1 and sin(+-0) the zero itself, as the library gives them.
inline void halfTurn(float h, float& c, float& s) {
  if (h == 0) {
    c = 1;
    s = h;
    return;
  }
  c = std::cos(h);
  s = std::sin(h);
}
}  // namespace

Quaternion euler(const Vector3& degrees) {
  // Z first, then X, then Y, each about the fixed axes: q = qy * qx * qz. Written out for the three
  // axis turns, whose other parts are zero; the same values as the general products.
  const float hy = degrees.y * kDeg2Rad * 0.5f, hx = degrees.x * kDeg2Rad * 0.5f,
              hz = degrees.z * kDeg2Rad * 0.5f;
  float cy, sy, cx, sx, cz, sz;
  halfTurn(hy, cy, sy);
  halfTurn(hx, cx, sx);
  halfTurn(hz, cz, sz);
  // qy * qx, with qy = (cy, 0, sy, 0) and qx = (cx, sx, 0, 0).
  const float w = cy * cx, x = cy * sx, y = sy * cx, z = -(sy * sx);
  // (w, x, y, z) * qz, with qz = (cz, 0, 0, sz).
  return Quaternion(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

namespace {
float wrap360(float degrees) {
  // fmod gives back anything within one turn as it is (the angles of eulerAngles always are).
  float d = std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -450 becomes -90 and then 270.
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;  // so that -0.00001 reads as 0, not 359.99999
  return d;
}

// The rotation matrix of the normalised turn and the sine of its x angle, as eulerAngles reads them.
struct EulerParts {
  Matrix4 m;
  float sx;
};
EulerParts eulerParts(const Quaternion& qIn) {
  // mat4_cast yields a pure rotation only for a unit quaternion.
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix rows for R = Ry * Rx * Rz; m[col][row] in GLM.
  Matrix4 m = glm::mat4_cast(q);
  float m12 = m[2][1];  // row 1, column 2
  // For this order of turns the entry is minus the sine of x. The clamp keeps asin from returning
  // NaN after rounding.
  return {m, clamp(-m12, -1.0f, 1.0f)};
}
// The limit is reached at about 89.7 degrees of x. Beyond it cos x nearly vanishes, and with it
// the matrix entries that tell y and z apart.
bool gimbalLocked(const EulerParts& p) { return !(std::fabs(p.sx) < 0.99999f); }
float yawRadians(const EulerParts& p) {
  // Gimbal lock: everything goes into y.
  return gimbalLocked(p) ? std::atan2(-p.m[0][2], p.m[0][0]) : std::atan2(p.m[2][0], p.m[2][2]);  // m02, m22
}
}  // namespace

// asin limits x to -90..90 before wrapping, so the angles put into euler need not come back, only
// the same turn: (100, 0, 0) reads as about (80, 180, 180).
Vector3 eulerAngles(const Quaternion& q) {
  const EulerParts p = eulerParts(q);
  float x = std::asin(p.sx);
  float y = yawRadians(p);
  float z = gimbalLocked(p) ? 0.0f : std::atan2(p.m[0][1], p.m[1][1]);  // m10, m11
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}
// This and eulerAngleY must keep the same steps as eulerAngles, or their results would no longer
// match it to the bit.
float eulerAngleX(const Quaternion& q) { return wrap360(std::asin(eulerParts(q).sx) * kRad2Deg); }
float eulerAngleY(const Quaternion& q) { return wrap360(yawRadians(eulerParts(q)) * kRad2Deg); }

Quaternion fromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = normalized(from), b = normalized(to);
  if (a == Vector3{0, 0, 0} || b == Vector3{0, 0, 0}) return identity();
  float d = glm::dot(a, b);
  // Directions less than about 0.08 degrees apart count as equal.
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions leave the axis open, so one perpendicular to `a` is picked. If `a` lies
    // along right, that cross product vanishes and up serves instead.
    Vector3 axis = glm::cross(vec3::right, a);
    if (sqrMagnitude(axis) < 1e-6f) axis = glm::cross(vec3::up, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::rotation(a, b);
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = normalized(forward);
  if (f == Vector3{0, 0, 0}) return identity();
  Vector3 u = normalized(up);
  if (u == Vector3{0, 0, 0} || std::fabs(glm::dot(f, u)) > 1.0f - 1e-6f) {
    // Up parallel to forward: keep the turn that brings +Z onto forward.
    return fromToRotation(vec3::forward, f);
  }
  // The order matters: up x forward is right, and swapping the factors would mirror the basis,
  // which no quaternion can express. The product is shorter than 1 unless u and f are
  // perpendicular, hence the normalising; realUp needs none.
  Vector3 right = glm::normalize(glm::cross(u, f));
  Vector3 realUp = glm::cross(f, right);
  glm::mat3 basis(right, realUp, f);  // columns
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}
Quaternion lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = clamp01(t);
  // q and -q are the same turn; flipping the sign of one end makes the blend take the short way.
  Quaternion target = glm::dot(a, b) < 0 ? -b : b;
  Quaternion r(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
               a.z + (target.z - a.z) * t);
  return glm::normalize(r);
}
Quaternion inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion normalized(const Quaternion& q) { return glm::normalize(q); }
float angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal. Both inputs must be unit quaternions for the dot
  // product to be the cosine of half the angle.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float total = angle(from, to);
  // angle reports 0 below about 0.16 degrees, so the last bit snaps to `to`, and the division
  // below is never by zero.
  if (total == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents overshooting.
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}
Vector3 rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation. With scale 2, a 90 degree turn
  // about Y and position (0, 0, 5), the point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and finally
  // (0, 0, 3).
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}
// w = 1 takes in the translation, and the resulting w is dropped without a division, so this suits
// affine matrices, not projections.
Vector3 transformPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
// w = 0 leaves the translation out; rotation and scale still apply, so the length may change.
Vector3 transformVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

}  // namespace rr::math
