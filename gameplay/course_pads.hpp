// Course pieces that react to what touches them: the start gate's volume, boxes and spring pads.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

// The start gate's volume: it only writes debug lines while the ball passes.
class StartStop : public rr::Component {
 public:
  bool isEndCollide = false;
  float playerSpeed = 0;

  void onTriggerEnter(rr::Collider& other) override;
  void onTriggerStay(rr::Collider& other) override;
  void onTriggerExit(rr::Collider& other) override;
};

// A box knocked off the course disappears when it reaches the dead zone.
class Obj_Box : public rr::Component {
 public:
  void onCollisionEnter(const rr::Collision& collision) override;
};

// Throws the ball with `addForce` (a change of velocity) at every entry.
class Obj_Spring : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Obj_Spring>& fields);

  rr::Vector3 addForce{0, 0, 0};
  bool isEat = false;

  void onTriggerEnter(rr::Collider& other) override;
  void onTriggerExit(rr::Collider& other) override;
};
