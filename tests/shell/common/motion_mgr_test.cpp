// Recorded tweens: completion callbacks, turning about a centre, killing recorded and all tweens.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/tween/tweens.hpp"
#include "shell/common/motion_mgr.hpp"

namespace {

// The members are initialised in this order, and the order matters: the engine has to exist before
// the manager instance and the ball are created in it.
class MotionMgrTest : public ::testing::Test {
 protected:
  rr::Engine engine;
  MotionMgr* mgr = MotionMgr::Instance();
  rr::Transform* ball = rr::GameObject::create("Ball")->transform();
};

TEST_F(MotionMgrTest, MovesCompleteWithTheirCallbackAndAreRecorded) {
  int done = 0;
  mgr->DoMove(ball, {0, 4, 0}, 0.5f, [&] { ++done; });
  mgr->DoScale(ball, {2, 2, 2}, 0.5f);
  EXPECT_EQ(mgr->allTweens.size(), 2u);
  // Runs past the 0.5 s of both tweens, so they end exactly on their targets and the callback has
  // fired once.
  engine.runFor(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(ball->position().y, 4, 1e-4);
  EXPECT_NEAR(ball->localScale().x, 2, 1e-4);
}

TEST_F(MotionMgrTest, RotateAroundKeepsTheDistanceToTheCentreAndStepsTheCallback) {
  ball->setPosition({3, 1, 0});
  int steps = 0;
  mgr->DoRotateAround(ball, {2, 1, 0}, {0, 1, 0}, 90, 1.0f, [&] { ++steps; });
  engine.runFor(0.5);
  // Halfway, at 45 degrees, the ball is still 1 from the centre. A straight move to the end point
  // would pass at about 0.71.
  EXPECT_NEAR(rr::math::distance(ball->position(), {2, 1, 0}), 1, 1e-4);
  engine.runFor(0.6);
  // A quarter turn about +Y takes +X to -Z (left-handed, Y up).
  EXPECT_NEAR(ball->position().x, 2, 1e-3);
  // The offset (1, 0, 0) from the centre becomes (0, 0, -1), which puts the ball at (2, 1, -1).
  EXPECT_NEAR(ball->position().z, -1, 1e-3);
  // One second is about 60 frames, so the callback runs per step and not once at the end.
  EXPECT_GT(steps, 50);
}

TEST_F(MotionMgrTest, KillAllStopsRecordedAndOtherTweensAndDisablingStopsRecordedOnly) {
  rr::Transform* other = rr::GameObject::create("Other")->transform();
  bool completed = false;
  mgr->DoLocalMove(ball, {5, 0, 0}, 1.0f, [&] { completed = true; });
  // Started without the manager, so it is missing from allTweens and survives the disabling, but
  // not KillAllTween.
  rr::Tween foreign = rr::tween::moveLocal(other, {5, 0, 0}, 1.0f);
  engine.runFor(0.2);
  mgr->gameObject()->setActive(false);
  EXPECT_TRUE(mgr->allTweens.empty());
  EXPECT_TRUE(foreign.isActive());
  mgr->gameObject()->setActive(true);
  mgr->DoRotate(ball, {0, 90, 0}, 1.0f);
  mgr->KillAllTween();
  EXPECT_FALSE(foreign.isActive());
  // Longer than any of the tweens would have needed: a killed tween neither goes on nor calls its
  // completion callback.
  engine.runFor(1.2);
  EXPECT_FALSE(completed);
  EXPECT_LT(ball->localPosition().x, 5);
}

}  // namespace
