// The player's ball: swipe steering (torques on the ground, a push in the air), the camera rig that
// follows and turns with it, the spinning skin, rolling and landing sounds, and the two ends of a
// run (the goal floor and the dead zone).
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/kept_component.hpp"
#include "gameplay/ball_motion.hpp"
#include "gameplay/steer_devices.hpp"
#include "shell/events/event_mgr.hpp"

namespace rr {
class Rigidbody;
class Camera;
}  // namespace rr

class BallController : public rr::Component {
 public:
  float forceScale = 3000;
  float cameraRotaSpeed = 0.2f;
  float maxAngular = 50;
  float initial_torque = 1000;
  bool isGround = true;
  float GroundTime = 0;
  float hitVelocity = 3;
  float rotSpeed = 3;
  float xRot = 0;
  rr::Ref<rr::GameObject> _followBall;
  rr::Ref<rr::Transform> _cameraRoot;
  rr::Ref<rr::Transform> camera;
  rr::Vector3 cameraStartPos{0, 3, -6};
  rr::Ref<rr::Rigidbody> _rigidbody;
  bool isStage = true;
  float lastMagnitude = 0;
  rr::Ref<rr::GameObject> Particle_Collision, Particle_GetCoin;
  bool isStageEditor = false;
  float AddTorqueScale = 1;
  float AddForceScale = 1;
  rr::Vector3 cameraVelocity{0, 0, 0};
  rr::Vector3 smoothTargetPos{0, 0, 0};
  bool isResetting = false;
  float resetEndTime = 0;
  float angle = 0;
  float addIncrement = 0;
  int audioPipeIndex = 0, audioGroundIndex = 0;
  bool isPlayPipe = false, isPlayGround = false;

  // The game root put the ball back: the rig snaps to it for a moment.
  void OnBallReset();
  void SetBallForce();
  void PlayGetCoinParticle(const std::string& name, const EventData& data);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
  void onCollisionEnter(const rr::Collision& collision) override;
  void onCollisionStay(const rr::Collision& collision) override;
  void onCollisionExit(const rr::Collision& collision) override;

  // A goal or dead-zone contact is waiting for the SDK's pop-up to close.
  bool resultPending() const { return resultPending_; }

 private:
  rr::Routine startRoutine_();
  void turnRig(float minSpeed);
  void spinSkin(float minAngularSpeed);
  float skinYaw(const rr::Transform& skin, const rr::Vector3& dir);
  void followCamera();
  void stopRolling(int& channel, bool& playing);
  // Drops the rolling sounds' channels once every channel was stopped (a result, the pause screen):
  // they are silent, and a later sound may be using them.
  void forgetStoppedRolling();
  void endRun(bool won);
  rr::Camera* camera3D();

  bool listening_ = false;
  bool yawKnown_ = false;
  float yaw_ = 0;
  const rr::Transform* yawParent_ = nullptr;
  rr::Vector3 yawDir_{0, 0, 0};
  rr::Quaternion yawParentTurn_{1, 0, 0, 0};
  bool resultPending_ = false;
  BallMotionCache motion_;
  SteerDeviceReader devices_;
  int rollingStopCount_ = 0;                // the sounds' stop-all count the rolling channels belong to
  rr::KeptComponent<rr::Camera> camera3D_;  // asked for at every frame's follow
};
