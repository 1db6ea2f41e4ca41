// The ball's ends of a run, its camera's field of view and the snap after a reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.hpp"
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
