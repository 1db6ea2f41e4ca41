// Cameras.
#include "engine/render/camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_system.hpp"

namespace rr {

// Registers cameras with the render system while they are enabled and converts points between
// world, viewport and screen. A world point goes through the view matrix, the projection and the
// divide by w to reach 0..1 viewport space, then is scaled to pixels. The way back inverts the
// same combined matrix and yields a ray, from which a point at a chosen depth is taken. Each
// matrix is computed on demand from the transform and the public fields, so changes take effect at
// the next call.
void Camera::describeFields(FieldList<Camera>& fields) {
  fields.add("fieldOfView", &Camera::fieldOfView)
      .add("nearClipPlane", &Camera::nearClipPlane)
      .add("farClipPlane", &Camera::farClipPlane)
      .add("clearFlags", &Camera::clearFlags)
      .add("backgroundColor", &Camera::backgroundColor)
      .add("depth", &Camera::depth)
      .add("orthographic", &Camera::orthographic)
      .add("orthographicSize", &Camera::orthographicSize);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> list = RenderSystem::current().cameras();
  // A stable sort, so cameras of equal depth keep the order in which the render system lists them.
  std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return list;
}

Camera* Camera::main() {
  std::vector<Camera*> list = allCameras();
  for (Camera* c : list)
    if (c->gameObject()->compareTag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
  // A zero-height screen counts as square, which keeps the projection finite.
  return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale keeps the object's own scaling out of the view.
  Matrix4 cameraToWorld = math::trs(t->position(), t->rotation(), vec3::one);
  // The inverse leaves forward as +z; the flip then moves a point 5 units ahead to z = -5.
  return glm::scale(Matrix4(1.0f), Vector3{1, 1, -1}) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  float nearPlane = std::max(1e-4f, nearClipPlane);
  // Keeps the planes apart, since the projection divides by their distance: near 0.3 with far 0.1
  // gives far 0.3003.
  float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(std::clamp(fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad, aspect(), nearPlane,
                          farPlane);
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
  Vector4 eye = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * eye;
  // In perspective, w is zero for a point in the camera's own plane, where dividing would blow up;
  // the view centre stands in.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, -eye.z};
  Vector3 ndc = Vector3(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -eye.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
  Vector3 v = worldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

CameraRay Camera::viewportPointToRay(Vector2 viewport) const {
  Matrix4 inverse = glm::inverse(viewProjectionMatrix());
  Vector2 ndc = viewport * 2.0f - Vector2{1, 1};
  // Unprojects the same viewport point on the near and far planes, so the ray starts on the near
  // plane, not at the camera.
  Vector4 nearPoint = inverse * Vector4(ndc, -1, 1);
  Vector4 farPoint = inverse * Vector4(ndc, 1, 1);
  Vector3 a = Vector3(nearPoint) / nearPoint.w;
  Vector3 b = Vector3(farPoint) / farPoint.w;
  return {a, math::normalized(b - a)};
}

CameraRay Camera::screenPointToRay(Vector2 screen) const {
  return viewportPointToRay({screen.x / std::max(1, pixelWidth()), screen.y / std::max(1, pixelHeight())});
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
  // A point at distance z along the camera's forward axis, under the screen point.
  CameraRay ray = screenPointToRay({screen.x, screen.y});
  float along = math::dot(ray.direction, transform()->forward());
  if (std::abs(along) < 1e-6f) return ray.origin;
  Vector3 cameraPos = transform()->position();
  // Depth grows by `along` per unit of ray, and the origin already has some. For the central ray
  // with near 0.3 and z 10, t is 9.7.
  float t = (screen.z - math::dot(ray.origin - cameraPos, transform()->forward())) / along;
  return ray.getPoint(t);
}

void Camera::onEnable() { RenderSystem::current().add(this); }
void Camera::onDisable() { RenderSystem::current().remove(this); }

}  // namespace rr
