// Vectors, quaternions and colours with the engine's conventions: left-handed, Y up, Z forward, degrees.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructed as (w, x, y, z)
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 0..255 channels, as colours are usually written in data.
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

enum class Space { World, Self };

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace vec3

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

float clamp(float value, float min, float max);
float clamp01(float value);
float lerp(float a, float b, float t);  // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);            // t wrapped into [0, length)
float deltaAngle(float current, float target);  // shortest signed difference in degrees, (-180, 180]
bool approximately(float a, float b);

Vector3 lerp(const Vector3& a, const Vector3& b, float t);
Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float magnitude(const Vector3& v);
float sqrMagnitude(const Vector3& v);
float distance(const Vector3& a, const Vector3& b);
// Unit vector, or zero for vectors shorter than 1e-5.
Vector3 normalized(const Vector3& v);
Vector3 cross(const Vector3& a, const Vector3& b);
float dot(const Vector3& a, const Vector3& b);
Vector3 project(const Vector3& v, const Vector3& onNormal);
Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 clampMagnitude(const Vector3& v, float maxLength);
// Unsigned angle between two vectors in degrees, 0..180 (0 when either has no length).
float angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to`, negative when the turn is clockwise about `axis` seen from its tip.
float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

float magnitude(const Vector2& v);
Vector2 normalized(const Vector2& v);
Vector2 lerp(const Vector2& a, const Vector2& b, float t);

Color lerp(const Color& a, const Color& b, float t);
Color lerpUnclamped(const Color& a, const Color& b, float t);

// Critically damped smoothing (Game Programming Gems 4, 1.10): `velocity` is kept by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// Quaternions. Euler angles are applied Z first, then X, then Y (about the fixed axes).
Quaternion identity();
Quaternion euler(const Vector3& degrees);
inline Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
// Euler angles in degrees, each in [0, 360).
Vector3 eulerAngles(const Quaternion& q);
// One of them alone, to the bit (for code that reads one angle every frame).
float eulerAngleX(const Quaternion& q);
float eulerAngleY(const Quaternion& q);
Quaternion angleAxis(float degrees, const Vector3& axis);
// Rotation turning `from` onto `to` along the shortest arc.
Quaternion fromToRotation(const Vector3& from, const Vector3& to);
// Rotation whose forward (Z) is `forward` and whose up is as close to `up` as possible.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend, taking the short way.
Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion inverse(const Quaternion& q);
Quaternion normalized(const Quaternion& q);
float angle(const Quaternion& a, const Quaternion& b);  // degrees, 0..180
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 rotate(const Quaternion& q, const Vector3& v);

// Translation-rotation-scale matrix.
Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 transformPoint(const Matrix4& m, const Vector3& p);
Vector3 transformVector(const Matrix4& m, const Vector3& v);

}  // namespace math
}  // namespace rr
