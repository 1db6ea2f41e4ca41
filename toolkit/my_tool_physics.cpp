// MyTool's physics helpers.
#include "toolkit/my_tool_physics.hpp"

#include <array>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "toolkit/my_tool_numbers.hpp"
#include "toolkit/required.hpp"

namespace {

// Gives the rigidbodies on and below an object random impulses, switches collisions between layers
// or lists of colliders, and tests whether a camera sees an object. Both explosion methods run one
// helper, which draws a fresh strength and direction for each body from the generator
// MyToolNumbers shares. The view test checks the object's bounds against the camera's view volume
// first, so the ray is cast only for objects inside it.
void explode(rr::GameObject* obj, float force, bool withZ, bool upwards, const char* member) {
  for (rr::Rigidbody* body : required(obj, member, "object")->getComponentsInChildren<rr::Rigidbody>()) {
    // A force of 10 gives each body a strength between 8 and 12, so the parts don't all fly
    // equally fast.
    const float strength = MyToolNumbers::GetRandomFloatNum(0.8f, 1.2f) * force;
    body->addForce(MyToolPhysics::ExplosionDirection(withZ, upwards) * strength, rr::ForceMode::Impulse);
  }
}

// The six planes of the camera's view volume, normals inwards (x, y, z, d with n·p + d ≥ 0 inside).
std::array<rr::Vector4, 6> viewPlanes(const rr::Camera& cam) {
  const rr::Matrix4 m = cam.viewProjectionMatrix();
  auto row = [&](int r) { return rr::Vector4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
  // A point is inside when its clip x, y and z each lie between -w and w. So w + x and w - x must
  // not be negative, which gives the first two planes; y and z give the others.
  return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool boundsInView(const rr::Bounds& b, const rr::Camera& cam) {
  for (const rr::Vector4& plane : viewPlanes(cam)) {
    // The corner furthest along the plane's normal decides.
    const rr::Vector3 far{plane.x >= 0 ? b.max.x : b.min.x, plane.y >= 0 ? b.max.y : b.min.y,
                          plane.z >= 0 ? b.max.z : b.min.z};
    // If even this corner is behind one plane, the whole box is outside.
    if (plane.x * far.x + plane.y * far.y + plane.z * far.z + plane.w < 0) return false;
  }
  return true;
}

}  // namespace

rr::Vector3 MyToolPhysics::ExplosionDirection(bool withZ, bool upwards) {
  rr::Vector3 d{MyToolNumbers::GetRandomFloatNum(-1, 1), MyToolNumbers::GetRandomFloatNum(-1, 1),
                withZ ? MyToolNumbers::GetRandomFloatNum(-1, 1) : 0.0f};
  // X and Z stay within -1..1, so after normalising Y is at least 2 / sqrt(6), about 0.82.
  if (upwards) d.y = 2;
  return rr::math::normalized(d);
}

void MyToolPhysics::ObjAllSonObjsSanKai(rr::GameObject* obj, float explsionForce, bool isOpen_dir_z) {
  explode(obj, explsionForce, isOpen_dir_z, false, "ObjAllSonObjsSanKai");
}

void MyToolPhysics::ObjAllSonObjsSanKai_dir_up(rr::GameObject* obj, float explsionForce, bool isOpen_dir_z) {
  explode(obj, explsionForce, isOpen_dir_z, true, "ObjAllSonObjsSanKai_dir_up");
}

void MyToolPhysics::SetCollision(std::string_view layerAName, std::string_view layerBName,
                                 bool enableCollision) {
  rr::Physics::setLayerCollision(layerAName, layerBName, enableCollision);
}

void MyToolPhysics::IgnoreCollisions(const std::vector<rr::Collider*>& colliders_1,
                                     const std::vector<rr::Collider*>& colliders_2) {
  // Null entries and a collider paired with itself are skipped, so the two lists may overlap.
  for (rr::Collider* a : colliders_1)
    for (rr::Collider* b : colliders_2)
      if (a && b && a != b) rr::Physics::ignoreCollision(*a, *b, true);
}

bool MyToolPhysics::ObjIsInView(const rr::GameObject* obj, const rr::Camera* cam) {
  required(obj, "ObjIsInView", "object");
  required(cam, "ObjIsInView", "camera");
  const auto* renderer = obj->getComponent<rr::MeshRenderer>();
  const rr::Vector3 here = obj->transform()->position();
  // Without a mesh renderer the bounds shrink to the object's position, and the plane test becomes
  // a point test.
  const rr::Bounds bounds = renderer ? renderer->worldBounds() : rr::Bounds{here, here};
  if (!boundsInView(bounds, *cam)) return false;
  const rr::Vector3 from = cam->transform()->position();
  // The ray aims at the centre of the bounds, so the answer rests on that one line, and hitting
  // nothing counts as not in view.
  const auto hit = rr::Physics::raycast(from, bounds.center() - from);
  if (!hit || !hit->gameObject()) return false;
  const rr::Transform* t = hit->gameObject()->transform();
  // A hit on a descendant counts too, for objects whose colliders sit on their parts.
  return t == obj->transform() || t->isChildOf(*obj->transform());
}
