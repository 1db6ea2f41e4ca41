// Moving obstacles of the course: hammers, seesaws, rotating cylinders and moving platforms. They
// run from their piece's creation to its destruction, also behind the menu.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/kept_turn.hpp"

namespace rr {
class Rigidbody;
}

// Swings its first child about the vertical axis between startRotaNum -/+ MaxRota, easing into each
// end, or spins it (isCircle).
class Hammer : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Hammer>& fields);

  bool isCircle = false;
  float Speed = 2;
  float MaxRota = 45;
  float startRotaNum = 180;
  bool left = true;
  rr::Ref<rr::Transform> body;
  rr::Vector3 curRota{0, 0, 0};

  void start() override;
  void update() override;

 private:
  float bodyYaw(const rr::Transform& body);
  rr::Quaternion yawOf_{0, 0, 0, 0};
  float yaw_ = 0;
  rr::math::KeptAxisTurn spin_;
};

// A board (first child) tipping about its local x axis around its starting angle.
class Obj_QiaoQiaoBan : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Obj_QiaoQiaoBan>& fields);

  float Speed = 2;
  float MaxRota = 10;
  float startRotaNum = 0;
  bool left = true;
  rr::Ref<rr::Transform> body;
  rr::Vector3 curRota{0, 0, 0};

  void start() override;
  void update() override;

 private:
  rr::math::KeptAxisTurn tip_;
};

// Turns about its local z axis by `speed` degrees each physics step.
class Cylinder : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Cylinder>& fields);

  float speed = 0;

  void fixedUpdate() override;

 private:
  rr::math::KeptAxisTurn turn_;
};

// Travels in its parent's space between where it starts and EndPosition, waiting stopTime at each end.
class MovingPlatform : public rr::Component {
 public:
  static void describeFields(rr::FieldList<MovingPlatform>& fields);

  float speed = 0;
  float stopTime = 0;
  rr::Vector3 EndPosition{0, 0, 0};
  rr::Ref<rr::Rigidbody> _rigidbody;
  rr::Vector3 StartPosition{0, 0, 0};
  float _StopTime = 0;
  bool OnTheMove = false;

  void start() override;
  void update() override;
};
