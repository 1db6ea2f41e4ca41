/*
 * Rolls the player's ball: steering forces, the camera rig that follows it, the skin drawn over
 * it, impact and rolling sounds, and the end of a run. A start routine fetches the body and
 * effects, then waits half a second before setting the platform flags and the coin listener. While
 * Common's isGame is set, update turns rig and skin and records the speed, and lateUpdate pushes
 * the ball, turns both again and moves the camera. Collision callbacks maintain isGround, which
 * decides between torque and air push, and they end the run through an ad callback that emits the
 * result.
 */
#include "gameplay/ball_controller.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/math/same_bits.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/time/time.hpp"
#include "gameplay/ball_steering.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_name.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
constexpr int kNoChannel = -999;

rr::GameObject* loadEffect(const char* path) {
  auto effect = rr::loadResource<rr::Template>(path);
  if (!effect) throw std::runtime_error(std::string("effect '") + path + "' is missing");
  return rr::instantiate(*effect);
}

// The particle system sits on the effect's first child, so that child is moved and played, not the
// root. A missing or childless effect is skipped.
void playEffectAt(rr::GameObject* effect, const Vector3& at) {
  if (!effect || effect->transform()->childCount() == 0) return;
  rr::GameObject* particles = effect->transform()->child(0)->gameObject();
  particles->transform()->setPosition(at);
  if (auto* system = particles->getComponent<rr::ParticleSystem>()) system->play();
}

bool tagged(const rr::Collision& c, const char* tag) { return c.gameObject && c.gameObject->compareTag(tag); }
bool named(const rr::Collision& c, const char* name) { return c.gameObject && c.gameObject->name() == name; }

}  // namespace

rr::Routine BallController::startRoutine_() {
  _rigidbody = gameObject()->getComponent<rr::Rigidbody>();
  if (rr::Rigidbody* body = _rigidbody.get()) {
    body->setMaxAngularVelocity(maxAngular);
    body->setInterpolation(rr::RigidbodyInterpolation::Interpolate);
  }
  Particle_Collision = loadEffect("Effects/GameCollision");
  Particle_GetCoin = loadEffect("Effects/GameGetCion");
  if (rr::Transform* rig = _cameraRoot.get()) {
    camera = rig->find("Camera3D");
    rig->setPosition(transform()->position() + Vector3{0, 1.5f, 0});
  }
  // Rest place of the camera in the rig's space, 3 up and 6 behind; followCamera eases back to it.
  cameraStartPos = {0, 3, -6};
  smoothTargetPos = transform()->position() + Vector3{0, 1.5f, 0};
  co_await rr::WaitForSeconds(0.5f);
  isStage = isStageEditor = rr::Device::platform() == rr::PlatformKind::Editor;
  EventMgr::Instance()->AddListener(EventName::playGetCoinParticle,
                                    {this, &BallController::PlayGetCoinParticle});
  // Tells onDestroy whether there is a listener to remove, since the ball may go during the
  // half-second wait.
  listening_ = true;
  if (isStageEditor) {
    AddTorqueScale = 10;
    AddForceScale = 1;
  }
}

void BallController::start() { startRoutine(startRoutine_()); }

void BallController::onDestroy() {
  if (listening_ && EventMgr::HasInstance())
    EventMgr::Instance()->RemoveListener(EventName::playGetCoinParticle,
                                         {this, &BallController::PlayGetCoinParticle});
  listening_ = false;
  // The effects were instantiated as objects of their own, so they have to be destroyed along with
  // the ball.
  for (auto* effect : {&Particle_Collision, &Particle_GetCoin})
    if (rr::GameObject* go = effect->get()) rr::destroy(go);
}

// Opens a 0.15 s window in which followCamera closes in on the ball faster. The old camera
// velocity is dropped so that it does not carry into the new run, and a new result may be
// reported.
void BallController::OnBallReset() {
  isResetting = true;
  resetEndTime = rr::Time::time() + 0.15f;
  smoothTargetPos = transform()->position() + Vector3{0, 1.5f, 0};
  cameraVelocity = {0, 0, 0};
  resultPending_ = false;
}

void BallController::PlayGetCoinParticle(const std::string&, const EventData& data) {
  if (const Vector3* at = std::get_if<Vector3>(&data)) playEffectAt(Particle_GetCoin.get(), *at);
}

rr::Camera* BallController::camera3D() {
  rr::Transform* cam = camera.get();
  return camera3D_.of(cam ? cam->gameObject() : nullptr);
}

// Turns the rig towards the direction of travel, by an amount that grows with speed, frame time
// and the angle between them. Below the speed limit `angle` keeps its last value, which
// SetBallForce still passes to the steering.
void BallController::turnRig(float minSpeed) {
  rr::Rigidbody* body = _rigidbody.get();
  rr::Transform* rig = _cameraRoot.get();
  if (!body || !rig) return;
  const BallMotion& motion = motion_.of(body->velocity());
  float s = motion.speed;
  if (!(s > minSpeed)) return;
  const Vector3& travel = motion.level;
  Vector3 facing = m::normalized(m::projectOnPlane(rig->forward(), rr::vec3::up));
  float a = m::angle(travel, facing);
  // The sign tells the side: facing +z and travelling +x, the cross product points down, so the
  // angle is -90 and, with a positive cameraRotaSpeed, the rig yaws by a positive amount towards
  // +x.
  angle = m::dot(m::cross(travel, facing), rr::vec3::up) < 0 ? -a : a;
  rig->rotate(rr::vec3::up, -cameraRotaSpeed * rr::Time::deltaTime() * s * angle, rr::Space::Self);
}

void BallController::spinSkin(float minAngularSpeed) {
  rr::Rigidbody* body = _rigidbody.get();
  rr::GameObject* skinObject = _followBall.get();
  if (!body || !skinObject) return;
  rr::Transform* skin = skinObject->transform();
  // Placed before the spin check, so the skin stays on the ball even when it is not turning.
  skin->setPosition(transform()->position());
  if (!(m::magnitude(body->angularVelocity()) > minAngularSpeed)) return;
  const BallMotion& motion = motion_.of(body->velocity());
  const Vector3& dir = motion.direction;
  // Speed counts up to 7, so a ball at 20 spins its skin no faster than one at 7.
  xRot += std::min(motion.speed, 7.0f) * rotSpeed;
  while (xRot > 360) xRot -= 360;
  // Without a direction there is nothing to face, so the present yaw is kept.
  float yaw = m::sqrMagnitude(dir) > 0 ? skinYaw(*skin, dir) : skin->localEulerAngles().y;
  skin->setLocalEulerAngles({xRot, yaw, 0});
}

// The yaw of the skin turned to face `dir` (what setForward and localEulerAngles would give), kept
// while the direction and the parent's turn stay to the bit: update and late update ask for the same.
float BallController::skinYaw(const rr::Transform& skin, const Vector3& dir) {
  const rr::Transform* parent = skin.parent();
  rr::Quaternion parentTurn = parent ? parent->rotation() : m::identity();
  // The parent's turn is part of the key because the yaw is local to it: the same direction gives
  // another yaw once the parent has turned.
  if (!yawKnown_ || parent != yawParent_ || !m::sameBits(dir, yawDir_) ||
      !m::sameBits(parentTurn, yawParentTurn_)) {
    yaw_ = m::eulerAngleY(m::normalized(skin.localRotationFacing(dir)));
    yawKnown_ = true;
    yawParent_ = parent;
    yawDir_ = dir;
    yawParentTurn_ = parentTurn;
  }
  return yaw_;
}

void BallController::update() {
  if (!Common::Instance().isGame || !_rigidbody) return;
  turnRig(0);
  spinSkin(0);
  // Counts time off the ground, despite the name; onCollisionStay sets it back to 0.
  if (!isGround) GroundTime += rr::Time::deltaTime();
  // Remembered so that onCollisionEnter can tell how much speed a hit took away.
  lastMagnitude = motion_.of(_rigidbody->velocity()).speed;
}

void BallController::lateUpdate() {
  if (!Common::Instance().isGame || !_rigidbody) {
    devices_.read(isStage, false);  // remembers a press held across the start of the run
    return;
  }
  // Goes first, so the push uses the rig axes and angle as update left them; the turn that follows
  // changes both.
  SetBallForce();
  turnRig(0.1f);
  spinSkin(0.1f);
  followCamera();
}

void BallController::SetBallForce() {
  rr::Rigidbody* body = _rigidbody.get();
  rr::Transform* rig = _cameraRoot.get();
  if (!body || !rig) return;
  SteerDevices devices = devices_.read(isStage, true);
  SteerInput in;
  in.desktop = devices.desktop;
  in.dx = devices.dx;
  in.dy = devices.dy;
  in.pressed = devices.pressed;
  in.grounded = isGround;
  in.angle = angle;
  in.dt = rr::Time::deltaTime();
  in.rigForward = rig->forward();
  in.rigRight = rig->right();
  float a = std::sqrt(in.dx * in.dx + in.dy * in.dy);
  // Dividing by the length gives a unit direction; the threshold above keeps a still pointer from
  // dividing by zero.
  if (a > 0.00001f) in.swipeWorld = rig->transformDirection(Vector3{in.dx, 0, in.dy} / a);
  SteerOutput out = steerBall(in, {initial_torque, forceScale, AddTorqueScale, AddForceScale}, addIncrement);
  // Stored before the pressed check, because the next steerBall call takes it back in even after a
  // frame without a press.
  addIncrement = out.addIncrement;
  if (!in.pressed) return;
  if (out.dampSpin) {
    Vector3 w = body->angularVelocity();
    // Keeps nine tenths of the roll and drops the spin about the vertical: (10, 4, 0) becomes (9,
    // 0, 0).
    body->setAngularVelocity({0.9f * w.x, 0, 0.9f * w.z});
  }
  if (isGround) {
    body->addTorque(out.sideTorque);
    body->addTorque(out.forwardTorque);
  } else {
    body->addForce(out.airForce);
  }
}

void BallController::followCamera() {
  rr::Transform* rig = _cameraRoot.get();
  if (!rig) return;
  float dt = rr::Time::deltaTime();
  float s = motion_.of(_rigidbody->velocity()).speed;
  if (rr::Camera* cam = camera3D()) {
    bool fast = s >= 15;
    float target = fast ? 65.0f : 60.0f, k = fast ? 0.5f : 0.3f;
    // At speed 20 and 1/60 s the factor is 20 * 0.5 / 60, about 0.17, so a view of 60 widens to
    // about 60.8. The clamp stops a long frame from overshooting.
    cam->fieldOfView = m::lerp(cam->fieldOfView, target, m::clamp(s * k * dt, 0, 1));
  }
  Vector3 ball = transform()->position();
  Vector3 t = ball + Vector3{0, 1.5f, 0};
  if (isResetting && rr::Time::time() < resetEndTime) {
    rig->setPosition(m::smoothDamp(rig->position(), t, cameraVelocity, 0.03f, kNoSpeedLimit, dt));
  } else if (isResetting) {
    // First frame after the window: snap to the ball and restart the smoothing from there.
    rig->setPosition(t);
    smoothTargetPos = t;
    isResetting = false;
    cameraVelocity = {0, 0, 0};
  } else {
    // Smoothed twice: the target trails the ball, covering a tenth of the gap in a 1/60 s frame,
    // and the rig then trails the target.
    smoothTargetPos = m::lerp(smoothTargetPos, t, m::clamp(6 * dt, 0, 1));
    rig->setPosition(
        m::smoothDamp(rig->position(), smoothTargetPos, cameraVelocity, 0.1f, kNoSpeedLimit, dt));
  }
  rr::Transform* cam = camera.get();
  if (!cam) return;
  float f = m::clamp(6 * dt, 0, 1);
  cam->setLocalPosition(m::lerp(cam->localPosition(), cameraStartPos, f));
  Vector3 look = m::normalized(ball + rr::vec3::up * 1.5f - cam->position());
  Vector3 forward = m::lerp(cam->forward(), look, f);
  // Opposite directions can cancel out in the blend, and a zero vector gives no facing.
  if (m::sqrMagnitude(forward) > 0) cam->setForward(forward);
}

void BallController::endRun(bool won) {
  // One result per run: the ball may touch the goal or the dead zone again while a pop-up is open.
  if (resultPending_) return;
  resultPending_ = true;
  PlayServices& play = PlayServices::current();
  play.hideGameBanner();
  // The ad may outlast the ball, so the callback holds a Ref and checks it; the result is emitted
  // even when the ball is gone.
  rr::Ref<BallController> self(this);
  play.showBeforeGameOverAd([self, won] {
    BallController* ball = self.get();
    PlayServices& services = PlayServices::current();
    if (!won) malloc_trim(0);
    services.stopAllSounds();
    if (ball) {
      // stopAllSounds has ended the rolling loops, so their channels must be forgotten, not
      // stopped again.
      ball->forgetStoppedRolling();
      // Cleared before the event goes out, so that a run begun by a listener can end in its turn.
      ball->resultPending_ = false;
    }
    EventMgr::Instance()->Emit(won ? EventName::gameWin : EventName::ballDie);
    if (!won) services.playSound("Respawn", false);
    if (ball)
      if (rr::Camera* cam = ball->camera3D()) cam->fieldOfView = 60;
  });
}

void BallController::onCollisionEnter(const rr::Collision& c) {
  if (!Common::Instance().isGame || !_rigidbody) return;
  if (named(c, CollisionName::winPoint)) endRun(true);
  if (named(c, CollisionName::dead)) endRun(false);
  PlayServices& play = PlayServices::current();
  float s = m::magnitude(_rigidbody->velocity());
  if (s >= 10 && tagged(c, CollisionName::obstacle)) play.playSound("Collision Objects Lower", false);
  // Compares the speed lost, not the speed left: 12 before and 4 after is a loss of 8, which
  // sounds if hitVelocity is 8 or less.
  if (lastMagnitude - s >= hitVelocity &&
      (tagged(c, CollisionName::path) || tagged(c, CollisionName::pipe) || tagged(c, CollisionName::wall))) {
    play.playSound("Collision Floor", false);
    if (!c.contacts.empty()) {
      Vector3 p = c.contacts.front().point;
      // Shifted 0.2 from the contact towards the ball's centre, off the surface that was hit.
      playEffectAt(Particle_Collision.get(), p + m::normalized(transform()->position() - p) * 0.2f);
    }
  }
}

// Ends one rolling loop and puts back the volume that onCollisionStay had changed. The flag guards
// the channel, so kNoChannel is not sent to the sound service.
void BallController::stopRolling(int& channel, bool& playing) {
  if (!playing) return;
  PlayServices& play = PlayServices::current();
  play.stopSound(channel);
  play.changeSoundVolume(channel, 1);
  channel = kNoChannel;
  playing = false;
}

// A changed count means all sounds were stopped elsewhere. The remembered channels are then stale,
// so they are dropped without a stop call.
void BallController::forgetStoppedRolling() {
  int count = PlayServices::current().allSoundsStoppedCount();
  if (count == rollingStopCount_) return;
  rollingStopCount_ = count;
  isPlayPipe = isPlayGround = false;
  audioPipeIndex = audioGroundIndex = kNoChannel;
}

void BallController::onCollisionStay(const rr::Collision& c) {
  if (!Common::Instance().isGame || !_rigidbody) return;
  forgetStoppedRolling();
  bool pipe = tagged(c, CollisionName::pipe), path = tagged(c, CollisionName::path);
  if (pipe || path) {
    isGround = true;
    GroundTime = 0;
  }
  Vector3 v = _rigidbody->velocity();
  // Sum of the two parts, not the true length: 3 and 4 give 7, so a diagonal roll passes the limit
  // of 5 sooner.
  float h = std::abs(v.x) + std::abs(v.z);
  if (h < 5 || !isGround) {
    stopRolling(audioPipeIndex, isPlayPipe);
    stopRolling(audioGroundIndex, isPlayGround);
  }
  PlayServices& play = PlayServices::current();
  // Rises from 0 at 5 to full at 15, with 0.5 at 10. Below 5 it is negative, but both flags were
  // just cleared, so it goes unused.
  float volume = std::min((h - 5) / 10, 1.0f);
  if (isPlayPipe) play.changeSoundVolume(audioPipeIndex, volume);
  if (isPlayGround) play.changeSoundVolume(audioGroundIndex, volume);
  if (h >= 5 && isGround) {
    if (pipe && !isPlayPipe) {
      audioPipeIndex = play.playSound("Rolling Pipe", true);
      isPlayPipe = true;
    } else if (path && !isPlayGround) {
      audioGroundIndex = play.playSound("Rolling Floor", true);
      isPlayGround = true;
    }
  }
}

void BallController::onCollisionExit(const rr::Collision& c) {
  if (!Common::Instance().isGame) return;
  forgetStoppedRolling();
  if (tagged(c, CollisionName::pipe)) {
    // Leaving one piece clears this even while another is still touched; the next stay contact
    // with a pipe or path sets it again.
    isGround = false;
    stopRolling(audioPipeIndex, isPlayPipe);
  } else if (tagged(c, CollisionName::path)) {
    isGround = false;
    stopRolling(audioGroundIndex, isPlayGround);
  }
}
