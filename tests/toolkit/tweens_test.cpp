// MyTool's tween shortcuts: the caller's list, loops and ease, timed callbacks on frames and physics
// steps, value tweens, loop-start actions, the panel animations and the camera shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tweens.hpp"
#include "tests/support/expect_near.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using rr::Vector3;

// Starts tweens through the toolkit, steps an engine by whole frames and checks where objects,
// values and callbacks have got to. The fixture gives each test its own engine, built before the
// test body runs. Frame counts stand for time at 60 frames a second, so 30 frames are half a
// second, and the counts that wait for an end run a few frames past it. The time scale is set
// through static calls, not through the fixture's engine.
class MyToolTweensTest : public ::testing::Test {
 protected:
  void frames(int n) { engine.runFrames(n); }
  rr::Engine engine;
};

TEST_F(MyToolTweensTest, ShortcutsAddTheirTweensToTheCallersList) {
  auto* t = rr::GameObject::create("Walker")->transform();
  MyTool::TweenList list;
  int done = 0;
  rr::Tween move = MyTool::TweenWalkMove_World(
      t, {3, 0, 0}, {0, 90, 0}, 0.5f, rr::Ease::Linear, [&] { ++done; }, &list);
  ASSERT_EQ(list.size(), 2u);  // the move and the rotation
  // The returned handle equals the second entry only, so the other half of the walk is reached
  // through the list.
  EXPECT_TRUE(list[1] == move);
  MyTool::TweenLocalScale(t, {2, 2, 2}, 0.5f, 1, rr::LoopType::Restart, rr::Ease::Linear, {}, &list);
  MyTool::TweenFloatNum(
      0, 1, 0.5f, [](float) {}, {}, &list);
  EXPECT_EQ(list.size(), 4u);
  MyTool::TweenWorldMove(t, {1, 1, 1}, 0.5f);  // no list given: nothing added
  EXPECT_EQ(list.size(), 4u);
  // 12 frames are 0.2 s of the 0.5 s, so the listed tweens are still running when the list is
  // cleared.
  frames(12);
  MyTool::ClearTweenList(&list);
  // Runs well past the 0.5 s end, so a tween that survived the clearing would have completed by
  // now.
  frames(60);
  EXPECT_EQ(done, 0);  // stopped without completing
  // The world move was never in the list and keeps running towards x = 1, so the check is only
  // that the walk's x = 3 was not reached.
  EXPECT_LT(t->position().x, 3);
}

TEST_F(MyToolTweensTest, WalkMoveEndsAtItsPlaceAndAngle) {
  auto* t = rr::GameObject::create("Walker")->transform();
  int done = 0;
  MyTool::TweenWalkMove_Local(t, {0, 0, 4}, {0, 90, 0}, 0.5f, rr::Ease::Linear, [&] { ++done; });
  frames(40);
  rr::test::expectNear(t->localPosition(), {0, 0, 4}, 1e-3f);
  EXPECT_NEAR(t->localEulerAngles().y, 90, 0.01f);
  EXPECT_EQ(done, 1);
}

TEST_F(MyToolTweensTest, YoyoLoopsComeBackAndCompleteOnce) {
  auto* t = rr::GameObject::create("Bob")->transform();
  int done = 0;
  MyTool::TweenLocalMoveY(t, 2, 0.25f, 2, rr::LoopType::Yoyo, rr::Ease::Linear, [&] { ++done; });
  frames(15);  // 0.25 s: at the top
  EXPECT_NEAR(t->localPosition().y, 2, 1e-3f);
  // The way back takes another 15 frames; the other five are spare. One completion in total shows
  // the callback belongs to the whole tween, not to each loop.
  frames(20);
  EXPECT_NEAR(t->localPosition().y, 0, 1e-3f);
  EXPECT_EQ(done, 1);
}

TEST_F(MyToolTweensTest, TimedCallbacksRunPerFrameOrPerPhysicsStep) {
  int frameCalls = 0, stepCalls = 0, frameDone = 0, stepDone = 0;
  MyTool::TweenUpdate(
      0.5f, [&] { ++frameCalls; }, [&] { ++frameDone; });
  MyTool::TweenFixedUpdate(
      0.5f, [&] { ++stepCalls; }, [&] { ++stepDone; });
  // 45 frames are 0.75 s, enough for both half-second callbacks to end.
  frames(45);
  EXPECT_EQ(frameDone, 1);
  EXPECT_EQ(stepDone, 1);
  EXPECT_NEAR(frameCalls, 30, 1);  // 60 frames a second
  EXPECT_NEAR(stepCalls, 25, 1);   // 50 steps a second
}

TEST_F(MyToolTweensTest, UnscaledDelaysRunWhileTimeStandsStill) {
  int scaled = 0, unscaled = 0;
  rr::Time::setTimeScale(0);
  MyTool::DelayToDo([&] { ++scaled; }, 0.2f);
  MyTool::DelayToDo_igNoreTimeScale([&] { ++unscaled; }, 0.2f);
  // Half a second of frames, beyond the 0.2 s delay, so only the stopped time scale can hold back
  // the first action.
  frames(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  rr::Time::setTimeScale(1);
}

TEST_F(MyToolTweensTest, ValueTweensAreLinearAndFinishOnce) {
  std::vector<int> ints;
  std::vector<float> floats;
  int finished = 0;
  MyTool::TweenIntNum(
      0, 100, 1, [&](int v) { ints.push_back(v); }, [&] { ++finished; });
  MyTool::TweenFloatNum(10, 0, 1, [&](float v) { floats.push_back(v); });
  Vector3 last{};
  MyTool::TweenVector3({0, 0, 0}, {1, 2, 3}, 1, [&](const Vector3& v) { last = v; });
  rr::Color colour{};
  MyTool::TweenColor(1, rr::Color::black(), rr::Color::white(), [&](const rr::Color& c) { colour = c; });
  frames(30);  // half way
  ASSERT_FALSE(ints.empty());
  // The tolerances allow for being one frame off: a frame moves the integer by 100/60, about 1.7,
  // the float by about 0.17 and the colour by about 0.017.
  EXPECT_NEAR(ints.back(), 50, 2);
  EXPECT_NEAR(floats.back(), 5, 0.2f);
  EXPECT_NEAR(colour.r, 0.5f, 0.02f);
  frames(40);
  EXPECT_EQ(ints.back(), 100);
  EXPECT_FLOAT_EQ(floats.back(), 0);
  rr::test::expectNear(last, {1, 2, 3}, 1e-3f);
  EXPECT_EQ(colour, rr::Color::white());
  EXPECT_EQ(finished, 1);
  // Neighbouring frames may yield the same integer, so equal values are accepted and only a step
  // back fails.
  for (std::size_t i = 1; i < ints.size(); ++i) EXPECT_GE(ints[i], ints[i - 1]);
}

TEST_F(MyToolTweensTest, EachStartActionRunsAtTheStartAndAfterEveryLoop) {
  int calls = 0;
  rr::Tween t = MyTool::TweenFloatNum(0, 1, 0.1f, [](float) {});
  t.setLoops(3);
  MyTool::SetActionOnTweenEachStart(t, [&] { ++calls; });
  frames(1);
  // A loop lasts six frames, so after one frame only the call at the start has happened.
  EXPECT_EQ(calls, 1);
  frames(30);
  // One call at the start and one after each of the three loops, the last included, make four. The
  // 31 frames are about 0.52 s, past the 0.3 s total.
  EXPECT_EQ(calls, 4);
}

TEST_F(MyToolTweensTest, PanelsGrowWhenOpenedAndHideWhenClosed) {
  rr::GameObject* panel = rr::GameObject::create("Panel");
  panel->setActive(false);
  MyTool::TweenList list;
  MyTool::PlayUITweenAni_OnOpen_scale(panel->transform(), &list);
  EXPECT_TRUE(panel->activeSelf());
  // The starting scale is in place as soon as the call returns, before a frame has run.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
  frames(12);  // 0.2 s: the back-out ease is past full size by now
  EXPECT_GT(panel->transform()->localScale().x, 1.0f);
  frames(15);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
  MyTool::PlayUITweenAni_OnClose_scale(panel->transform(), &list);
  // The finished opening tween still has its entry, so closing makes two: ended tweens are not
  // dropped from the list.
  EXPECT_EQ(list.size(), 2u);
  frames(6);  // 0.1 s: half way, still shown
  EXPECT_NEAR(panel->transform()->localScale().x, 0.75f, 0.03f);
  EXPECT_TRUE(panel->activeSelf());
  // 14 frames in all are about 0.23 s, past the end at 0.2 s. The panel is hidden only once it has
  // shrunk to half size.
  frames(8);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MyToolTweensTest, ShakeStrengthByLevel) {
  struct Case {
    int level;
    float strength, seconds;
  };
  // Levels 1 to 3 have values of their own; 0 and 7 lie on either side of them and share one
  // fallback.
  for (Case c : {Case{1, 0.1f, 0.3f}, Case{2, 0.25f, 0.5f}, Case{3, 0.4f, 0.8f}, Case{0, 0.5f, 1.5f},
                 Case{7, 0.5f, 1.5f}}) {
    EXPECT_FLOAT_EQ(MyTool::ShakeForLevel(c.level).strength, c.strength) << c.level;
    EXPECT_FLOAT_EQ(MyTool::ShakeForLevel(c.level).seconds, c.seconds) << c.level;
  }
}

TEST_F(MyToolTweensTest, CameraShakesOnPhysicsStepsAndComesBack) {
  auto* cam = rr::GameObject::create("Camera")->transform();
  cam->setLocalPosition({1, 2, -10});
  int over = 0;
  MyTool::TweenList list;
  MyTool::ShakeCamera(
      cam, 2, [&] { ++over; }, &list);
  EXPECT_EQ(list.size(), 1u);
  rr::Time::setTimeScale(0);  // no physics steps: the camera holds still
  frames(10);
  rr::test::expectNear(cam->localPosition(), {1, 2, -10}, 1e-6f);
  rr::Time::setTimeScale(1);
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // Keeps the largest offset over many frames, because a single frame may happen to fall close
    // to the resting place.
    largest = std::max(largest, rr::math::distance(cam->localPosition(), Vector3{1, 2, -10}));
  }
  EXPECT_GT(largest, 0.01f);
  // Level 2 has strength 0.25. With up to that much on each axis, the far corner is 0.25 times the
  // square root of 3, about 0.433, just under this limit of 0.4375.
  EXPECT_LE(largest, 0.25f * 1.75f);  // inside the strength box
  EXPECT_EQ(over, 0);
  // With the 20 frames before, about 0.67 s of running time has passed, beyond the 0.5 s of level
  // 2. The 10 frames at time scale 0 do not count.
  frames(20);
  EXPECT_EQ(over, 1);
  rr::test::expectNear(cam->localPosition(), {1, 2, -10}, 1e-6f);
}

}  // namespace
