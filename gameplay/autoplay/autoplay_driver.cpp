#include "gameplay/autoplay/autoplay_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/course_path.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_name.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {

// The wait mark's gap is bridged when the ground is there all along the next stretch of line.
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

constexpr float kWinScreenDelay = 1.7f;  // the win flight takes 1.5 s

}  // namespace

void StandInAutoplayScreens::startLevel() {
  EventMgr::Instance()->Emit(EventName::addLevelReset);
  rr::Time::setTimeScale(1);
  Common::Instance().isGame = true;
}

void StandInAutoplayScreens::takeWinReward() {
  PlayServices& play = PlayServices::current();
  play.write(SaveField::Coin, play.read(SaveField::Coin) + 50);
  play.write(SaveField::OutLevel, play.read(SaveField::OutLevel) + 1);
  play.saveToLocal();
}

void StandInAutoplayScreens::closeLoseScreen() { EventMgr::Instance()->Emit(EventName::gameRestarte); }

AutoplayDriver::AutoplayDriver(rr::Engine& engine, std::unique_ptr<AutoplayScreens> screens)
    : engine_(engine), screens_(screens ? std::move(screens) : std::make_unique<StandInAutoplayScreens>()) {
  EventMgr::Instance()->AddListener(EventName::gameWin, {this, &AutoplayDriver::onWin});
  EventMgr::Instance()->AddListener(EventName::ballDie, {this, &AutoplayDriver::onDie});
}

AutoplayDriver::~AutoplayDriver() {
  engine_.setInputPoller(nullptr);
  if (EventMgr::HasInstance()) {
    EventMgr::Instance()->RemoveListener(EventName::gameWin, {this, &AutoplayDriver::onWin});
    EventMgr::Instance()->RemoveListener(EventName::ballDie, {this, &AutoplayDriver::onDie});
  }
}

GameRootCtrl* AutoplayDriver::root() const { return engine_.scene().findObjectOfType<GameRootCtrl>(); }

void AutoplayDriver::onWin(const std::string&, const EventData&) { ++wins_; }
void AutoplayDriver::onDie(const std::string&, const EventData&) {
  ++deaths_;
  pilot_.relocate();
}

void AutoplayDriver::feedInput() {
  rr::InputState& in = engine_.input();
  PilotInput want;
  GameRootCtrl* game = root();
  BallController* ball = game ? game->ballController() : nullptr;
  CoursePath* line = game && game->_curLevel ? game->_curLevel->getComponent<CoursePath>() : nullptr;
  rr::Rigidbody* body = ball ? ball->_rigidbody.get() : nullptr;
  if (Common::Instance().isGame && line && body && ball->_cameraRoot) {
    if (goal_ == Goal::Win) {
      BallState state;
      state.position = body->position();
      state.velocity = body->velocity();
      state.grounded = ball->isGround;
      state.mass = body->mass();
      // Rolling without slip: the torque's push on the centre over the rolling mass (7/5 m r).
      state.torqueScale = ball->AddTorqueScale * ball->initial_torque / (1.4f * body->mass() * 0.5f);
      want = pilot_.steer(*line, state, *ball->_cameraRoot, rr::Time::time(), gapBridged);
    } else {
      // Off the side of the course, the way a careless swipe goes.
      want = {true, 3.0f, 0.5f};
    }
  }
  if (want.held != held_) in.injectMouseButton(0, want.held);
  held_ = want.held;
  if (want.held) in.injectMouseAxes(want.dx, want.dy);
}

AutoplayDriver::Result AutoplayDriver::playUntil(Goal goal, float maxGameSeconds, int maxDeaths) {
  goal_ = goal;
  Result result;
  int coins0 = PlayServices::current().read(SaveField::Coin);
  wins_ = deaths_ = 0;
  pilot_.relocate();
  engine_.setInputPoller([this] { feedInput(); });
  double start = rr::Time::timeAsDouble();
  auto elapsed = [&] { return static_cast<float>(rr::Time::timeAsDouble() - start); };
  constexpr double kFrame = 1.0 / 60.0;
  while (elapsed() < maxGameSeconds) {
    int deathsBefore = deaths_;
    engine_.tick(kFrame);
    if (goal == Goal::Win && wins_ > 0) {
      result.reached = true;
      break;
    }
    if (goal == Goal::Die && deaths_ > 0) {
      result.reached = true;
      break;
    }
    if (deaths_ > deathsBefore && !Common::Instance().isGame) {
      // The last ball is gone: the lose screen is closed and the level starts again.
      if (maxDeaths >= 0 && deaths_ >= maxDeaths) break;
      screens_->closeLoseScreen();
      engine_.tick(kFrame);
      screens_->startLevel();
    }
  }
  result.wins = wins_;
  result.deaths = deaths_;
  result.gameSeconds = elapsed();
  if (held_) {
    engine_.setInputPoller([this] {
      engine_.input().injectMouseButton(0, false);
      held_ = false;
    });
    engine_.tick(kFrame);
  }
  engine_.setInputPoller(nullptr);
  if (result.reached && goal == Goal::Win) {
    engine_.runFor(kWinScreenDelay);
    screens_->takeWinReward();
  }
  result.coinsGained = PlayServices::current().read(SaveField::Coin) - coins0;
  return result;
}
