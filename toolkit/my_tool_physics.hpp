// MyTool's physics helpers: the explosion impulses, collision switches and the in-view test.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"

class MyToolPhysics {
 public:
  // Every rigid body on `obj` or below it gets an impulse of 0.8 to 1.2 × `explsionForce` in a random
  // direction: random X and Y (and Z when `isOpen_dir_z`), each from −1 to 1, normalised.
  static void ObjAllSonObjsSanKai(rr::GameObject* obj, float explsionForce, bool isOpen_dir_z);
  // The same with the direction's Y at 2 before normalising, so the parts fly upwards.
  static void ObjAllSonObjsSanKai_dir_up(rr::GameObject* obj, float explsionForce, bool isOpen_dir_z);
  // The direction of one part (before the strength is applied).
  static rr::Vector3 ExplosionDirection(bool withZ, bool upwards);

  // Turns collisions between two named layers on or off. Throws std::invalid_argument naming an
  // unknown layer.
  static void SetCollision(std::string_view layerAName, std::string_view layerBName, bool enableCollision);
  // No collisions between any collider of the first list and any of the second (null entries skipped).
  static void IgnoreCollisions(const std::vector<rr::Collider*>& colliders_1,
                               const std::vector<rr::Collider*>& colliders_2);

  // True when the bounds of the object's mesh (its position when it has none) meet the camera's view
  // and a ray from the camera towards them hits the object (or a part below it) first.
  static bool ObjIsInView(const rr::GameObject* obj, const rr::Camera* cam);
};
