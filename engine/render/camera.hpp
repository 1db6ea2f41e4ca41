// Perspective (or orthographic) cameras: projection, clearing, and conversions between world and screen.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"

namespace rr {

// A half line from `origin` along the unit `direction`.
struct CameraRay {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

  static void describeFields(FieldList<Camera>& fields);

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // cameras draw in ascending depth
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, for orthographic cameras

  // The first enabled camera tagged "MainCamera" (lowest depth), else the first enabled camera.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Right-handed OpenGL eye space (looking down -z), as the renderer uses it.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Screen points are pixels from the lower left; z is the distance in front of the camera.
  Vector3 worldToScreenPoint(const Vector3& world) const;
  Vector3 worldToViewportPoint(const Vector3& world) const;
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  CameraRay screenPointToRay(Vector2 screen) const;
  CameraRay viewportPointToRay(Vector2 viewport) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace rr
