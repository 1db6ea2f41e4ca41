// The ball's ends of a run, its camera's field of view and the snap after a reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

class BallTest : public PlayTest {
 protected:
  void SetUp() override {
    makeRoot(1);
    frames(40);  // past the ball's start routine
    Common::Instance().isGame = true;
    EventMgr::Instance()->AddListener(EventName::gameWin, {this, &BallTest::onWin});
  }
  void TearDown() override {
    EventMgr::Instance()->RemoveListener(EventName::gameWin, {this, &BallTest::onWin});
  }
  void onWin(const std::string&, const EventData&) { ++wins; }
  Collision touching(GameObject* other) {
    Collision c;
    c.gameObject = other;
    c.transform = other->transform();
    return c;
  }
  GameObject* goalFloor() { return root->_endObj->find("GateFloor")->gameObject(); }
  Camera& camera() { return *ball().camera->gameObject()->getComponent<Camera>(); }
  int wins = 0;
};

TEST_F(BallTest, GoalFloorWinsOnlyOnceThePopUpIsClosed) {
  play->holdPopUp = true;
  ball().onCollisionEnter(touching(goalFloor()));
  ball().onCollisionEnter(touching(goalFloor()));  // a bounce while the pop-up is open
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(play->bannerHides, 1);
  ASSERT_EQ(play->openPopUps.size(), 1u);
  play->closePopUp();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(play->stopAll, 1);
  EXPECT_FALSE(Common::Instance().isGame);
}

TEST_F(BallTest, DeadZoneLosesTheBallAndPlaysTheRespawn) {
  ball().onCollisionEnter(touching(root->_deadCollider.get()));
  EXPECT_EQ(play->screens.back(), "UI_GameLose");
  EXPECT_EQ(play->sounds.back(), "Respawn");
  EXPECT_EQ(wins, 0);
}

TEST_F(BallTest, FieldOfViewWidensAtSpeedAndIsResetAfterTheWin) {
  auto* body = root->_playerBall->getComponent<Rigidbody>();
  body->setUseGravity(false);
  for (int i = 0; i < 120; ++i) {
    body->setVelocity(root->_startObj->forward() * 16.0f + vec3::up * 0.5f);
    frames(1);
  }
  EXPECT_GT(camera().fieldOfView, 63);
  ball().onCollisionEnter(touching(goalFloor()));
  EXPECT_EQ(camera().fieldOfView, 60);
}

TEST_F(BallTest, RigSnapsToTheBallAfterAResetThenSmoothsAgain) {
  root->_ballStartPos = root->_ballStartPos + Vector3{0, 0, 20};
  root->resetBallPos();
  EXPECT_TRUE(ball().isResetting);
  frames(10);  // 0.167 s
  EXPECT_FALSE(ball().isResetting);
  Vector3 target = root->_playerBall->transform()->position() + Vector3{0, 1.5f, 0};
  EXPECT_LT(math::distance(root->CameraRoot->position(), target), 0.1f);
}

// The pointer's jump on the frame the button goes down (or the finger lands) is not a swipe; the
// movement of the frames after it is.
TEST_F(BallTest, AFreshPressIsNeverASwipe) {
  auto* body = root->_playerBall->getComponent<Rigidbody>();
  // Spin and speed: a torque on the ground or a push in the air shows in one of them.
  auto motion = [&] { return math::magnitude(body->angularVelocity()) + math::magnitude(body->velocity()); };
  auto inject = [&](std::function<void(InputState&)> f) {
    engine.setInputPoller([&engine = engine, f] { f(engine.input()); });
    frames(1);
    engine.setInputPoller({});
  };
  struct Case {
    const char* name;
    bool mouse;
  };
  for (const Case& c : {Case{"mouse", true}, Case{"touch", false}}) {
    ball().isStage = c.mouse;
    ball().addIncrement = 0;
    root->resetBallPos();
    frames(30);  // settled at the start
    Vector2 far{500, 900}, next{650, 1050};
    // The press lands far from where the pointer was; two more frames apply what it asked for.
    inject([&](InputState& in) {
      if (c.mouse) {
        in.injectMouseMove(far);
        in.injectMouseButton(0, true);
      } else {
        in.injectTouch(0, TouchPhase::Began, far);
      }
    });
    frames(2);
    float pressed = motion();
    EXPECT_LT(pressed, 0.05f) << c.name;
    // A real swipe from there moves the ball.
    inject([&](InputState& in) {
      if (c.mouse)
        in.injectMouseMove(next);
      else
        in.injectTouch(0, TouchPhase::Moved, next);
    });
    frames(2);
    EXPECT_GT(motion() - pressed, 0.2f) << c.name;
    inject([&](InputState& in) {
      if (c.mouse)
        in.injectMouseButton(0, false);
      else
        in.injectTouch(0, TouchPhase::Ended, next);
    });
  }
}

TEST_F(BallTest, RollingSoundStartsAgainAfterAllSoundsWereStopped) {
  GameObject* floor = GameObject::create("Floor");
  floor->setTag(CollisionName::path);
  auto* body = root->_playerBall->getComponent<Rigidbody>();
  auto rollFor = [&](int contacts) {
    for (int i = 0; i < contacts; ++i) {
      body->setVelocity({0, 0, 10});
      ball().onCollisionStay(touching(floor));
    }
  };
  rollFor(3);
  EXPECT_EQ(std::count(play->sounds.begin(), play->sounds.end(), "Rolling Floor"), 1);
  play->stopAllSounds();  // the pause screen silences every channel
  rollFor(3);
  EXPECT_EQ(std::count(play->sounds.begin(), play->sounds.end(), "Rolling Floor"), 2);
  EXPECT_TRUE(ball().isPlayGround);
  // The channel is not stopped a second time: a later sound may already play on it.
  EXPECT_TRUE(play->stopped.empty());
}

}  // namespace
}  // namespace rr::test
