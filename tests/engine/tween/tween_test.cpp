// Single tweens on transforms and free values: timing, loops, callbacks, control and lifetime rules.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace rr {
namespace {

// Drives single tweens through an engine ticked in fixed steps and checks the values, callbacks
// and handle states they leave behind. A test makes a tween on a transform or on a local variable
// reached through getter and setter lambdas, advances some frames, then compares with the value
// worked out from the ease. Nothing moves between ticks except through explicit calls such as kill
// or complete. Many lambdas capture test locals by reference, so the engine must not be ticked
// after a test body has returned.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setConsoleEnabled(false); }
  // Frames of a tenth of a second: sums of them hit tween ends exactly enough.
  void frames(int n, double dt = 0.1) {
    // With the default step, n frames advance n tenths of a second of unscaled time, so frames(5)
    // is halfway through a one-second tween.
    for (int i = 0; i < n; ++i) engine.tick(dt);
  }
  Transform* object(const std::string& name = "obj") { return GameObject::create(name)->transform(); }

  Engine engine;
};

void expectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles read back from a rotation are in [0, 360): compare them the short way round.
void expectAngle(float actual, float expected) { EXPECT_NEAR(math::deltaAngle(expected, actual), 0, 1e-2f); }

TEST_F(TweenTest, MovesFollowTheEaseAndEndExactlyOnTarget) {
  Transform* t = object();
  tween::moveLocal(t, {10, 0, -4}, 1).setEase(Ease::Linear);
  frames(3);
  // Linear at 0.3 of the way: 10 * 0.3 = 3 and -4 * 0.3 = -1.2.
  expectVec(t->localPosition(), {3, 0, -1.2f});
  frames(7);
  // Compared without tolerance: the last step must land on the end value itself, not on an
  // interpolation close to it.
  EXPECT_EQ(t->localPosition(), Vector3(10, 0, -4));

  Transform* d = object("default");
  tween::move(d, {4, 0, 0}, 1);  // the default ease is out-quad
  frames(5);
  // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3.
  EXPECT_NEAR(d->position().x, 3, 1e-4f);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
  Transform* parent = object("parent");
  parent->setPosition({100, 0, 0});
  Transform* child = GameObject::create("child", parent)->transform();
  tween::move(child, {110, 5, 0}, 0.5f);
  frames(5);
  // The end is given in world space, so with the parent at x = 100 the child's local x has to
  // become 110 - 100 = 10.
  expectVec(child->position(), {110, 5, 0});
  expectVec(child->localPosition(), {10, 5, 0});
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  Transform* t = object();
  t->setLocalPosition({1, 2, 3});
  tween::moveLocalY(t, 150, 1).setEase(Ease::Linear);
  frames(5);
  // The current y is passed back unchanged so only x and z are disturbed. A tween that wrote the
  // whole vector would pull them back to 1 and 3.
  t->setLocalPosition({7, t->localPosition().y, 9});  // someone else moves x and z meanwhile
  frames(5);
  expectVec(t->localPosition(), {7, 150, 9});
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessAskedForFullTurns) {
  Transform* shortWay = object("short");
  shortWay->setLocalEulerAngles({0, 350, 0});
  // From 350 to 10 the short way is +20 degrees, so the halfway point is 360, which reads as 0.
  // The long way would be at 180 by then.
  tween::rotateLocal(shortWay, {0, 10, 0}, 1).setEase(Ease::Linear);
  frames(5);
  expectAngle(shortWay->localEulerAngles().y, 0);  // through 360, not back through 180
  EXPECT_NEAR(shortWay->forward().z, 1, 1e-4f);

  Transform* wheel = object("wheel");
  std::vector<float> zs;
  tween::rotateLocal(wheel, {0, 0, 3600}, 1, RotateMode::FastBeyond360).setEase(Ease::Linear).onUpdate([&] {
    zs.push_back(wheel->localEulerAngles().z);
  });
  frames(1);
  expectAngle(zs.back(), 0);  // a tenth of ten turns is one whole turn
  // 3600 degrees in one second is 360 per tenth. At 0.125 s the angle is 450, which reads back as
  // 90; this shows that the wheel really turns, since whole turns alone look like standing still.
  frames(1, 0.025);
  expectAngle(zs.back(), 90);
  frames(9);
  expectAngle(wheel->localEulerAngles().z, 0);

  // The same end without the full-angle mode does not move at all (3600 is 0 the short way).
  Transform* still = object("still");
  // This angle stays at 0 throughout, so checking halfway tells it apart from a turn that merely
  // ends at 0.
  tween::rotateLocal(still, {0, 0, 3600}, 1).setEase(Ease::Linear);
  frames(5);
  expectAngle(still->localEulerAngles().z, 0);
}

TEST_F(TweenTest, WorldRotationIgnoresTheParentsTurn) {
  Transform* parent = object("parent");
  parent->setEulerAngles({0, 90, 0});
  Transform* child = GameObject::create("child", parent)->transform();
  tween::rotate(child, {0, 120, 0}, 0.5f);
  frames(5);
  expectAngle(child->eulerAngles().y, 120);
  // The world angle of 120 under a parent turned by 90 leaves 30 for the child's own rotation.
  expectAngle(child->localEulerAngles().y, 30);
}

TEST_F(TweenTest, ScalesAndFreeValuesOfEveryKind) {
  Transform* t = object();
  tween::scaleLocal(t, 1.2f, 0.5f);
  float f = 0;
  int i = 0;
  Vector2 v2{0, 0};
  Color c = Color::white();
  tween::to<float>([&] { return f; }, [&](float v) { f = v; }, 2.0f, 0.5f).setEase(Ease::Linear);
  tween::to<int>([&] { return i; }, [&](int v) { i = v; }, 10, 1.0f).setEase(Ease::Linear);
  tween::to<Vector2>([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2{4, -4}, 0.5f);
  tween::to<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{1, 0, 0, 0}, 0.5f)
      .setEase(Ease::Linear);
  frames(3);
  // 0.3 s is 0.6 of the half-second tweens: the float reaches 2 * 0.6 = 1.2, and green and alpha
  // fall from 1 to 0.4. The int tween lasts a full second, so it is only at 0.3 of 10.
  EXPECT_NEAR(f, 1.2f, 1e-5f);
  EXPECT_EQ(i, 3);
  EXPECT_NEAR(c.g, 0.4f, 1e-5f);
  EXPECT_NEAR(c.a, 0.4f, 1e-5f);
  EXPECT_EQ(c.r, 1);
  frames(2);
  EXPECT_EQ(t->localScale(), Vector3(1.2f, 1.2f, 1.2f));
  EXPECT_EQ(v2, Vector2(4, -4));
  EXPECT_EQ(c, (Color{1, 0, 0, 0}));
  // This tween is still running here: half of its second has passed, hence 5 of 10.
  EXPECT_EQ(i, 5);
}

TEST_F(TweenTest, FixedStartValueTweenReportsEveryStep) {
  std::vector<float> seen;
  tween::value(10.0f, 20.0f, 0.4f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
  frames(5);
  // Four steps of 0.1 s fill the 0.4 s. The fifth frame finds no live tween and must not call the
  // setter again.
  ASSERT_EQ(seen.size(), 4u);  // the tween is over after four steps
  // A quarter of the way from 10 to 20 is 12.5. There is no getter, so the start comes from the
  // first argument.
  EXPECT_NEAR(seen[0], 12.5f, 1e-4f);
  EXPECT_FLOAT_EQ(seen.back(), 20.0f);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheTweenStartsNotWhenMade) {
  Transform* t = object();
  tween::moveLocalX(t, 10, 1).setDelay(0.5f).setEase(Ease::Linear);
  frames(3);
  t->setLocalPosition({4, 0, 0});  // moved during the delay
  EXPECT_EQ(t->localPosition().x, 4);
  frames(2);  // the delay ends within this frame; its remainder already counts
  frames(5);
  // Half a second after the delay the tween is halfway from 4 to 10, at 7. Had the start been read
  // when the tween was made, x would be 5.
  EXPECT_NEAR(t->localPosition().x, 4 + 6 * 0.5f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsAndSnappingRounds) {
  Transform* t = object();
  t->setLocalPosition({5, 5, 0});
  // The offset (1, -2, 0) is added to the position (5, 5, 0), giving an end of (6, 3, 0).
  tween::moveLocal(t, {1, -2, 0}, 0.5f).setRelative();
  float snapped = 0;
  std::vector<float> values;
  tween::to<float>([&] { return snapped; },
                   [&](float v) {
                     snapped = v;
                     values.push_back(v);
                   },
                   10.0f, 1)
      .setSnapping();
  frames(10);
  EXPECT_EQ(t->localPosition(), Vector3(6, 3, 0));
  // Each value handed to the setter is already whole, not just the last one, so code that reads
  // the variable between frames sees no fractions.
  for (float v : values) EXPECT_EQ(v, std::round(v));
  EXPECT_EQ(snapped, 10);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndStepCallbacksCountThem) {
  float restart = 0, yoyo = 0;
  int steps = 0, completes = 0;
  tween::to<float>([&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 0.5f)
      .setEase(Ease::Linear)
      .setLoops(3, LoopType::Restart)
      .onStepComplete([&] { ++steps; })
      .onComplete([&] { ++completes; });
  tween::to<float>([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.5f)
      .setEase(Ease::Linear)
      .setLoops(2, LoopType::Yoyo);
  frames(7);  // 0.7 s: second loop, 0.2 s in
  // 0.2 s into a 0.5 s loop is 0.4 of the way. The restarting tween shows 0.4, while the yoyo
  // tween runs backwards in its second loop and shows 1 - 0.4 = 0.6.
  EXPECT_NEAR(restart, 0.4f, 1e-4f);
  EXPECT_NEAR(yoyo, 0.6f, 1e-4f);  // on its way back
  EXPECT_EQ(steps, 1);
  frames(8);
  EXPECT_EQ(restart, 1);
  EXPECT_EQ(yoyo, 0);  // an even number of yoyo loops ends at the start
  // The final loop counts as a step as well, so three loops give three step callbacks but a single
  // completion.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform* hand = object();
  bool completed = false;
  Tween t = tween::moveLocalY(hand, 150, 1).setLoops(-1).onComplete([&] { completed = true; });
  frames(105);
  EXPECT_TRUE(t.isPlaying());
  EXPECT_FALSE(completed);
  // 105 frames are 10.5 s, which is ten whole loops of one second and half of the eleventh.
  EXPECT_EQ(t.completedLoops(), 10);
  EXPECT_NEAR(hand->localPosition().y, 150 * evaluateEase(kDefaultEase, 0.5f), 1e-2f);
  t.kill(true);  // completing an endless tween finishes the loop it is in
  EXPECT_TRUE(completed);
  EXPECT_EQ(hand->localPosition().y, 150);
}

TEST_F(TweenTest, CompletionRunsOnceAndBeforeTheKill) {
  std::vector<std::string> calls;
  float v = 0;
  Tween t = tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)
                .onStart([&] { calls.push_back("start"); })
                .onComplete([&] { calls.push_back("complete"); })
                .onKill([&] { calls.push_back("kill"); });
  frames(5);
  t.kill(true);  // already over: nothing more runs
  t.complete();
  // The tween ends on the second of the five frames, so the remaining frames and both late calls
  // had their chance to add an entry to this list.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_FALSE(t.isActive());
  // A handle still reports completion after the tween has stopped being active.
  EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, KillingWithoutCompletingRunsNoCompletionCallback) {
  Transform* t = object();
  int completes = 0, kills = 0;
  Tween a = tween::moveLocalX(t, 10, 1).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
  frames(2);
  const float x = t->localPosition().x;
  a.kill();
  frames(10);
  // A plain kill leaves the value where the last update put it; it neither jumps to the end nor
  // returns to the start.
  EXPECT_EQ(t->localPosition().x, x);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);

  // Completing on kill jumps to the end and completes once.
  Tween b = tween::moveLocalX(t, -3, 1).onComplete([&] { ++completes; });
  frames(1);
  b.kill(true);
  EXPECT_EQ(t->localPosition().x, -3);
  EXPECT_EQ(completes, 1);
  frames(10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllFromInsideACompletionCallback) {
  float a = 0, b = 0, c = 0;
  int laterCompletes = 0;
  tween::to<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1).onComplete([&] { ++laterCompletes; });
  tween::to<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.3f).onComplete([&] {
    // killAll runs here from inside the tween update, while the system is still working through
    // its tweens. It has to mark them dead without upsetting that pass.
    EXPECT_EQ(tween::killAll(), 3);  // the completing one too: it is still alive inside its callback
    // A tween made from a callback after the kill lives on.
    tween::to<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.2f);
  });
  tween::to<float>([&] { return c; }, [&](float v) { c = v; }, -1.0f, 5).onComplete([&] {
    ++laterCompletes;
  });
  frames(3);
  const float bAtKill = b;
  // Enough for the 0.2 s replacement to finish. Had the killed five-second tween survived, it
  // would still be active and would be pulling the same variable towards -1.
  frames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, bAtKill);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(laterCompletes, 0);
  EXPECT_EQ(tween::system().activeCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Transform* scaled = object("scaled");
  Transform* unscaled = object("unscaled");
  int delayDone = 0;
  int dummy = 0;
  tween::moveLocalX(scaled, 10, 1).setEase(Ease::Linear);
  tween::moveLocalX(unscaled, 10, 1).setEase(Ease::Linear).setIgnoreTimeScale();
  // Going from 0 to 0 changes nothing, so this tween is just a timer whose completion callback is
  // of interest.
  tween::to<int>([&] { return dummy; }, [&](int v) { dummy = v; }, 0, 0.1f).onComplete([&] { ++delayDone; });
  engine.time().timeScale = 0;
  frames(5);
  EXPECT_EQ(scaled->localPosition().x, 0);
  EXPECT_NEAR(unscaled->localPosition().x, 5, 1e-4f);
  EXPECT_EQ(delayDone, 0);
  engine.time().timeScale = 2;
  frames(1);
  // At scale 2 a tick of 0.1 s counts as 0.2 s for the scaled tween, so x is 2. The other tween
  // has had six plain tenths and is at 6.
  EXPECT_NEAR(scaled->localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(unscaled->localPosition().x, 6, 1e-4f);
  // The doubled step of 0.2 s passes the 0.1 s end, and the completion still comes once.
  EXPECT_EQ(delayDone, 1);
}

TEST_F(TweenTest, FixedUpdateTweensAdvanceByPhysicsSteps) {
  float v = 0;
  int updates = 0;
  tween::to<float>([&] { return v; },
                   [&](float x) {
                     v = x;
                     ++updates;
                   },
                   1.0f, 1)
      .setEase(Ease::Linear)
      .setUpdate(UpdateType::Fixed);
  frames(1);  // 0.1 s: five fixed steps of 0.02 s
  // The setter runs once per fixed step, so it is called five times within one rendered frame,
  // where a normal tween would set its value once.
  EXPECT_EQ(updates, 5);
  EXPECT_NEAR(v, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
  Transform* t = object();
  int callbacks = 0;
  Tween tw =
      tween::moveLocalX(t, 10, 1).onUpdate([&] { ++callbacks; }).onComplete([&] { ++callbacks; }).onKill([&] {
        ++callbacks;
      });
  frames(2);
  // The updates of the first two frames are dropped from the count, so what follows shows only
  // what happens around the destruction.
  callbacks = 0;
  destroy(t->gameObject());  // deferred: gone at the end of this frame
  frames(1);
  // The one call is the update callback. A kill callback on destruction would have made it two.
  EXPECT_EQ(callbacks, 1);  // the object still existed during that frame's tween update
  frames(10);               // the tween must not reach into the freed transform (ASan checks)
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(tw.isActive());
  tw.kill(true);  // still safe
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, ValueTweenTiedToATargetStopsWithIt) {
  GameObject* owner = GameObject::create("owner");
  float v = 0;
  // A free value has no transform behind it, so setTarget is what links the tween's life to the
  // owner.
  Tween tw = tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).setTarget(owner);
  frames(1);
  destroyImmediate(owner);
  const float atDeath = v;
  frames(5);
  // destroyImmediate takes effect between frames, so the setter must not run even once more.
  EXPECT_EQ(v, atDeath);
  EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenTest, TargetDestroyedFromItsOwnCallbackIsNotTouchedAgain) {
  Transform* t = object();
  Tween tw =
      tween::moveLocalX(t, 10, 0.1f).setLoops(5).onStepComplete([&] { destroyImmediate(t->gameObject()); });
  frames(3);
  EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenIsGone) {
  Transform* t = object();
  std::vector<Tween> allTweens;
  allTweens.push_back(tween::moveLocalX(t, 1, 0.1f));
  allTweens.push_back(tween::moveLocalY(t, 1, 5));
  allTweens.push_back(Tween{});
  frames(2);
  EXPECT_FALSE(allTweens[0].isActive());
  EXPECT_TRUE(allTweens[1].isPlaying());
  // One of these tweens finished after 0.1 s, one has most of its 5 s left, and the last handle
  // was never attached to a tween.
  for (Tween& tw : allTweens) tw.kill();  // finished, running and empty handles alike
  allTweens.clear();
  frames(2);
  EXPECT_EQ(tween::system().activeCount(), 0);

  Tween empty;
  // Each setter on an empty handle returns something that can be chained further, so callers need
  // no check before configuring.
  empty.setEase(Ease::InBack).setLoops(3).onComplete([] {}).pause();
  EXPECT_FALSE(empty.isActive());
  EXPECT_EQ(empty.duration(), 0);
}

TEST_F(TweenTest, KillTheTweensOfOneTarget) {
  Transform* a = object("a");
  Transform* b = object("b");
  tween::moveLocalX(a, 10, 1);
  tween::scaleLocal(a, 2, 1);
  Tween other = tween::moveLocalX(b, 10, 1);
  EXPECT_TRUE(tween::isTweening(a));
  // The returned count covers both the move and the scale on this object, and the tween on the
  // other object must keep running.
  EXPECT_EQ(tween::kill(a), 2);
  EXPECT_FALSE(tween::isTweening(a));
  EXPECT_TRUE(other.isActive());
  frames(3);
  // The kill came before the first tick, so the move never wrote a value.
  EXPECT_EQ(a->localPosition().x, 0);
  EXPECT_GT(b->localPosition().x, 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Transform* t = object();
  Tween tw = tween::moveLocalX(t, 10, 1).setEase(Ease::Linear);
  frames(2);
  tw.pause();
  EXPECT_FALSE(tw.isPlaying());
  EXPECT_TRUE(tw.isActive());
  frames(5);
  EXPECT_NEAR(t->localPosition().x, 2, 1e-4f);
  tw.togglePause();
  frames(3);
  EXPECT_NEAR(t->localPosition().x, 5, 1e-4f);
  // The five paused frames do not count: 0.2 s before the pause and 0.3 s after it make 0.5 s.
  EXPECT_NEAR(tw.elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, SixtiethsOfASecondAddUpToTheEnd) {
  // 30 frames of 1/60 s sum to just under 0.5 s in floating point; the tween still ends on frame 30.
  int done = 0;
  float v = 0;
  tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).onComplete([&] { ++done; });
  engine.runFrames(29);
  // 29/60 s is about 0.483 s, clearly short of the end.
  EXPECT_EQ(done, 0);
  engine.runFrames(1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroLengthDelayCompletesOnTheNextUpdate) {
  int dummy = 7, done = 0;
  // A duration of zero must not be divided by. The end value is still written, replacing the 7,
  // before the test looks for the completion.
  tween::to<int>([&] { return dummy; }, [&](int v) { dummy = v; }, 0, 0).onComplete([&] { ++done; });
  frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(dummy, 0);
}

TEST_F(TweenTest, ATweenMadeWhileTweensAdvanceStartsNextFrame) {
  float v = 0;
  Tween second;
  tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).onComplete([&] {
    second = tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.2f).setEase(Ease::Linear);
  });
  frames(1);
  EXPECT_EQ(v, 1);
  // The new tween was made in the middle of the update that finished the first one, and that
  // frame's time is not credited to it.
  EXPECT_EQ(second.elapsed(), 0);
  frames(1);
  // Its start value is the 1 left by the first tween. One tenth out of 0.2 s is half of the way
  // from 1 to 2.
  EXPECT_NEAR(v, 1.5f, 1e-5f);
}

TEST_F(TweenTest, CountUpInFiveFloatStepsReachesExactlyOne) {
  // A label pulses and counts up by 0.2 of the reward per pulse, chained through completions, until
  // the 32-bit progress reaches 1.
  Transform* label = object("CoinNum");
  float timeNum = 0;
  const int coin = 120, reward = 50;
  std::vector<int> shown;
  std::vector<Tween> allTweens;
  // The function calls itself through its own std::function variable, captured by reference, so
  // that variable must outlive the whole chain. Each pulse is two tweens, growing and shrinking,
  // and the next one starts only from the second completion.
  std::function<void()> pulse = [&] {
    allTweens.push_back(tween::scaleLocal(label, Vector3{1.1f, 1.1f, 0}, 0.1f).onComplete([&] {
      timeNum += 0.2f;
      // The first pulse shows floor(0.2 * 50 + 120) = 130, and each further pulse adds 10.
      shown.push_back(static_cast<int>(std::floor(timeNum * reward + coin)));
      allTweens.push_back(tween::scaleLocal(label, Vector3{1, 1, 0}, 0.1f).onComplete([&] {
        // The chain ends only because five float additions of 0.2 reach exactly 1. A sum just
        // below it would start a sixth pulse and append another number.
        if (timeNum < 1) pulse();
      }));
    }));
  };
  pulse();
  // Ten tweens of one frame each need ten frames; the rest would expose a chain that failed to
  // stop.
  frames(40);
  EXPECT_EQ(timeNum, 1.0f);
  EXPECT_EQ(shown, (std::vector<int>{130, 140, 150, 160, 170}));
  EXPECT_EQ(label->localScale(), Vector3(1, 1, 0));
  EXPECT_EQ(tween::system().activeCount(), 0);
}

TEST_F(TweenTest, AFailingCallbackStopsOnlyItsOwnTween) {
  log::Capture capture;
  float a = 0, b = 0;
  // The exception leaves the completion callback and is caught inside the tick. It ends this tween
  // and shows up as a log entry instead of reaching the caller.
  Tween failing = tween::to<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).onComplete([] {
    throw std::runtime_error("no template UI_Missing");
  });
  Tween other =
      tween::to<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f).setEase(Ease::Linear);
  frames(1);
  EXPECT_TRUE(capture.contains("tween stopped: its callback or setter failed: no template UI_Missing"));
  EXPECT_FALSE(failing.isActive());
  EXPECT_NEAR(b, 0.5f, 1e-5f);  // advanced in the same frame, after the failure
  frames(1);
  EXPECT_EQ(b, 1);
}

TEST_F(TweenTest, BadArgumentsAreReportedNotFatal) {
  log::Capture capture;
  Tween none = tween::moveLocal(nullptr, {1, 1, 1}, 1);
  // A missing transform yields an empty handle, which converts to false, so later calls on it do
  // nothing.
  EXPECT_FALSE(none);
  EXPECT_TRUE(capture.contains("tween::moveLocal: no transform given"));
  float v = 0;
  // The negative duration becomes zero, so the tween jumps to 3 on the next update and counts as
  // completed.
  Tween negative = tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 3.0f, -2);
  EXPECT_TRUE(capture.contains("tween duration -2 is not a number of seconds >= 0; using 0"));
  frames(1);
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(negative.isComplete());
  tween::value(0.0f, 1.0f, 0.1f, nullptr);  // nothing to report to: runs and ends harmlessly
  frames(2);
}

}  // namespace
}  // namespace rr
