#include "gameplay/autoplay/autoplay_player.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/course_path.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_name.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {

// The wait mark's gap is bridged when there is ground under the next stretch of line.
bool gapBridged(const CoursePath& line, int mark) {
  float along = 0;
  for (int i = mark + 1; i < line.size() && along < 8; ++i) {
    along += m::distance(line.points[i - 1], line.points[i]);
    auto hit = rr::Physics::raycast(line.points[i] + Vector3{0, 0.5f, 0}, rr::vec3::down, 2.5f,
                                    rr::LayerMask::kDefaultRaycastLayers, rr::TriggerQuery::Ignore);
    if (!hit) return false;
  }
  return true;
}

// A transform-moved obstacle (no dynamic body: boxes are there to be pushed) over the line point.
bool sweptByObstacle(const Vector3& point) {
  auto hit = rr::Physics::raycast(point + Vector3{0, 2, 0}, rr::vec3::down, 2.6f,
                                  rr::LayerMask::kDefaultRaycastLayers, rr::TriggerQuery::Ignore);
  if (!hit || !hit->gameObject() || !hit->gameObject()->compareTag(CollisionName::obstacle)) return false;
  return !hit->rigidbody || hit->rigidbody->isKinematic();
}

constexpr float kWinFlight = 1.6f;  // camera and ball fly to the next start in 1.5 s

}  // namespace

AutoplayScreens& AutoplayPlayer::screens() {
  if (!screens_) screens_ = std::make_unique<StandInAutoplayScreens>();
  return *screens_;
}

void AutoplayPlayer::startLevel() {
  playing_ = true;
  pilot_.relocate();
  if (pending_ != Pending::Start) screens().forget();
  pending_ = Pending::Start;
}

void AutoplayPlayer::letGo() {
  release();
  playing_ = false;
  pending_ = Pending::None;
  startAfter_ = lossPending_ = false;
  screens().forget();
}

void AutoplayPlayer::takeWinReward() {
  if (pending_ != Pending::Reward) screens().forget();
  pending_ = Pending::Reward;
  startAfter_ = false;
  notBefore_ = std::max(notBefore_, rr::Time::time());
}

void AutoplayPlayer::pressScreens() {
  if (rr::Time::time() < notBefore_) return;
  if (screens().dismissAds()) return;
  bool done = false;
  switch (pending_) {
    case Pending::None:
      return;
    case Pending::Reward:
      done = screens().takeWinReward();
      break;
    case Pending::CloseLose:
      done = screens().closeLoseScreen();
      break;
    case Pending::Start:
      done = screens().startLevel();
      break;
  }
  if (!done) return;
  bool start = pending_ != Pending::Start && startAfter_;
  pending_ = Pending::None;
  startAfter_ = false;
  if (start) startLevel();
}

void AutoplayPlayer::awake() {
  EventMgr::Instance()->AddListener(EventName::gameWin, {this, &AutoplayPlayer::onWin});
  EventMgr::Instance()->AddListener(EventName::ballDie, {this, &AutoplayPlayer::onDie});
}

void AutoplayPlayer::onDestroy() {
  release();
  if (!EventMgr::HasInstance()) return;
  EventMgr::Instance()->RemoveListener(EventName::gameWin, {this, &AutoplayPlayer::onWin});
  EventMgr::Instance()->RemoveListener(EventName::ballDie, {this, &AutoplayPlayer::onDie});
}

void AutoplayPlayer::onWin(const std::string&, const EventData&) {
  ++wins;
  notBefore_ = rr::Time::time() + kWinFlight;
  if (playing_ && continueAfterWin) {
    screens().forget();
    pending_ = Pending::Reward;
    startAfter_ = true;
  }
}

void AutoplayPlayer::onDie(const std::string&, const EventData&) {
  ++deaths;
  pilot_.relocate();
  // Set off a little later after each loss, so that a retry does not meet a swinging obstacle at
  // the same moment of its swing every time.
  holdUntil_ = rr::Time::time() + 0.7f * static_cast<float>(deaths % 4);
  lossPending_ = playing_;  // looked at next frame, once the game root has handled the loss
}

void AutoplayPlayer::release() {
  if (rr::Engine::exists()) {
    rr::InputState& in = rr::Engine::current().input();
    if (touching_) in.injectTouch(0, rr::TouchPhase::Ended, finger_);
    if (held_ && !touching_) in.injectMouseButton(0, false);
  }
  held_ = touching_ = false;
}

void AutoplayPlayer::press(const PilotInput& want, bool touch) {
  rr::InputState& in = rr::Engine::current().input();
  if (!want.held) return release();
  if (!touch) {
    // Pressed again when something else let go of the button (a tap on a screen, for one).
    if (!held_ || !in.mouseButton(0)) in.injectMouseButton(0, true);
    held_ = true;
    in.injectMouseAxes(want.dx, want.dy);
    return;
  }
  // A finger: it goes down in the middle of the screen and swipes; near an edge it lifts, and the
  // next swipe starts in the middle again.
  rr::Vector2 middle{in.screenWidth() * 0.5f, in.screenHeight() * 0.5f};
  if (!touching_) {
    finger_ = middle;
    in.injectTouch(0, rr::TouchPhase::Began, finger_);
    touching_ = held_ = true;
    return;
  }
  rr::Vector2 next = finger_ + rr::Vector2{want.dx, want.dy} / rr::InputState::kMouseAxisPerPixel;
  float margin = 0.05f * static_cast<float>(std::min(in.screenWidth(), in.screenHeight()));
  if (next.x < margin || next.y < margin || next.x > in.screenWidth() - margin ||
      next.y > in.screenHeight() - margin) {
    release();
    return;
  }
  finger_ = next;
  in.injectTouch(0, rr::TouchPhase::Moved, finger_);
}

void AutoplayPlayer::update() {
  if (lossPending_) {
    lossPending_ = false;
    if (!Common::Instance().isGame && restartAfterLoss) {
      screens().forget();
      pending_ = Pending::CloseLose;
      startAfter_ = true;
    }
  }
  // A bot that let go touches nothing, ads included: a script or a player closes them.
  if (!playing_ && pending_ == Pending::None) {
    release();
    return;
  }
  if (!game_) game_ = rr::Engine::current().scene().findObjectOfType<GameRootCtrl>();
  GameRootCtrl* game = game_.get();
  if (game && Common::Instance().isGame) {
    // The pop-ups of a level's end come over the play, before its result: a player gets past them first.
    if (rr::Time::time() >= notBefore_ && screens().dismissAds()) {
      release();
      return;
    }
    if (pending_ == Pending::Start) {  // the start went through
      pending_ = Pending::None;
      screens().forget();
    }
    if (playing_)
      steer(*game);
    else
      release();
    return;
  }
  release();
  pressScreens();
}

void AutoplayPlayer::steer(GameRootCtrl& game) {
  BallController* ball = game.ballController();
  CoursePath* line = game._curLevel ? game._curLevel->getComponent<CoursePath>() : nullptr;
  rr::Rigidbody* body = ball ? ball->_rigidbody.get() : nullptr;
  if (!line || !body || !ball->_cameraRoot) return release();
  PilotInput want;
  if (rr::Time::time() < holdUntil_) {
    release();
    return;
  }
  if (aim == Aim::Win) {
    BallState state;
    state.position = body->position();
    state.velocity = body->velocity();
    state.grounded = ball->isGround;
    state.mass = body->mass();
    // Rolling without slip: the torque's push on the centre over the rolling mass (7/5 m r, r 0.5).
    state.torqueScale = ball->AddTorqueScale * ball->initial_torque / (1.4f * body->mass() * 0.5f);
    state.touch = !ball->isStage;
    want = pilot_.steer(*line, state, *ball->_cameraRoot, rr::Time::time(), {gapBridged, sweptByObstacle});
  } else {
    want = {true, 3.0f, 0.5f};  // off the side of the course, as a careless swipe goes
  }
  press(want, !ball->isStage);
}
