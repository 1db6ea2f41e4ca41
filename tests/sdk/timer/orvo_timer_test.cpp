// OrvoTimer: ids, firing on accumulated game time with the excess carried over, counts, CallerLate,
// callbacks that fail or add timers, background pause with one stepping routine.
#include "sdk/core/orvo_timer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Checks OrvoTimer along two routes: frames() runs the whole engine, so time scale, pause and the
// stepping object take part, while a direct OrvoTimer::step advances the timers by an exact amount
// without a frame. Timers and their ids are process-wide, and the base fixture resets them around
// each test, so ids start again at 1001. The tag returned on creation leads back to the timer
// through GetTimer, whose tm is the time accumulated so far and which gives null once the timer
// has finished or been cleared.
class OrvoTimerTest : public test::SdkTest {
 protected:
  // Frames of exactly `dt` seconds of game time.
  void frames(int count, double dt = 0.1) { engine.runFrames(count, dt); }
};

TEST_F(OrvoTimerTest, FirstIdsOfTheProcessAre1001To1003) {
  auto noop = [] {};
  // Timeouts and intervals draw from one counter, so their ids cannot collide.
  EXPECT_EQ(OrvoTimer::SetTimeout(1, noop), 1001);
  EXPECT_EQ(OrvoTimer::SetInterval(1, noop, -1), 1002);
  EXPECT_EQ(OrvoTimer::SetInterval(1, noop, 3), 1003);
  OrvoTimer::ClearTimer(1002);
  EXPECT_EQ(OrvoTimer::SetTimeout(1, noop), 1004);  // ids are never reused
}

TEST_F(OrvoTimerTest, TimerObjectIsMadeWithTheFirstTimerAndSurvivesSceneReloads) {
  EXPECT_EQ(rr::GameObject::find("TimerNode"), nullptr);
  int fired = 0;
  OrvoTimer::SetInterval(
      1, [&] { ++fired; }, -1);
  ASSERT_NE(rr::GameObject::find("TimerNode"), nullptr);
  frames(10);
  engine.reloadStartScene();
  // The 21 frames make 2.1 s across the reload, enough for two firings of a 1 s interval; a timer
  // lost or restarted by the reload would fall short.
  frames(11);
  EXPECT_NE(rr::GameObject::find("TimerNode"), nullptr);
  EXPECT_EQ(fired, 2);
}

TEST_F(OrvoTimerTest, FiringCounts) {
  struct Case {
    const char* name;
    float period;
    int times;
    int frames;  // of 0.25 s
    int expected;
    bool pendingAfter;
  };
  // Expected counts are total time over period: 160 frames of 0.25 s are 40 s, which gives 4
  // firings at 10 s. As 0.25 is exact in binary, the sums meet the period without rounding.
  const Case cases[] = {
      {"interval -1 fires every 10 s", 10, -1, 160, 4, true},
      {"timeout fires once", 3, 1, 40, 1, false},
      {"three times", 1, 3, 80, 3, false},
      {"times 0 repeats like -1", 1, 0, 40, 10, true},
      {"period 0 fires on every frame", 0, -1, 7, 7, true},
  };
  for (const Case& c : cases) {
    int fired = 0;
    int tag = OrvoTimer::SetInterval(
        c.period, [&] { ++fired; }, c.times);
    frames(c.frames, 0.25);
    EXPECT_EQ(fired, c.expected) << c.name;
    EXPECT_EQ(OrvoTimer::GetTimer(tag) != nullptr, c.pendingAfter) << c.name;
    // The callback refers to this round's local counter, so a repeating timer must not live on
    // into the next case.
    OrvoTimer::ClearTimers();
  }
}

TEST_F(OrvoTimerTest, FirstFiringOnTheFrameTheAccumulatedTimeReachesThePeriod) {
  std::vector<long long> firedFrames;
  OrvoTimer::SetInterval(
      10, [&] { firedFrames.push_back(rr::Time::frameCount()); }, -1);
  const long long created = rr::Time::frameCount();
  // The 100 frames make 12.5 s, short of a second firing at 20 s. The checks below allow one frame
  // of slack around the 80th.
  frames(100, 0.125);  // 10 s after 80 frames
  ASSERT_EQ(firedFrames.size(), 1u);
  EXPECT_GE(firedFrames[0] - created, 80);
  EXPECT_LE(firedFrames[0] - created, 81);
}

TEST_F(OrvoTimerTest, LongFrameFiresOnceAndCarriesTheExcess) {
  int fired = 0;
  int tag = OrvoTimer::SetInterval(
      1, [&] { ++fired; }, -1);
  // Only one period is taken off per firing: 2.5 - 1 leaves 1.5, so a whole period is still owed
  // to the next step.
  OrvoTimer::step(2.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(OrvoTimer::GetTimer(tag)->tm, 1.5f);
  OrvoTimer::step(0.01f);  // anything more reaches the period again
  EXPECT_EQ(fired, 2);
  // 1.5 + 0.01 - 1 leaves 0.51; the tolerance covers float rounding.
  EXPECT_NEAR(OrvoTimer::GetTimer(tag)->tm, 0.51f, 1e-5);
}

TEST_F(OrvoTimerTest, ClearingUnknownOrFinishedIdsChangesNothing) {
  int fired = 0;
  int done = OrvoTimer::SetTimeout(0.5f, [&] { ++fired; });
  int other = OrvoTimer::SetInterval(
      1, [&] { ++fired; }, -1);
  OrvoTimer::step(0.6f);
  EXPECT_EQ(OrvoTimer::GetTimer(done), nullptr);
  OrvoTimer::ClearTimer(done);
  OrvoTimer::ClearTimer(99999);
  ASSERT_NE(OrvoTimer::GetTimer(other), nullptr);
  // The full 0.6 s is still there, so neither clear call touched the remaining timer.
  EXPECT_FLOAT_EQ(OrvoTimer::GetTimer(other)->tm, 0.6f);
  EXPECT_EQ(OrvoTimer::pendingCount(), 1u);
}

TEST_F(OrvoTimerTest, CallerLateSchedulesACallbackOnceUntilItFired) {
  int fired = 0;
  TimerCallback callback = OrvoTimer::makeCallback([&] { ++fired; });
  OrvoTimer::CallerLate(1, callback);
  OrvoTimer::step(0.5f);
  // Passing the same callback object while it is pending adds nothing. A second timer would make
  // the count 2 and fire again in the 2 s step below.
  OrvoTimer::CallerLate(1, callback);
  EXPECT_EQ(OrvoTimer::pendingCount(), 1u);
  OrvoTimer::step(0.5f);
  OrvoTimer::step(2);
  EXPECT_EQ(fired, 1);
  OrvoTimer::CallerLate(1, callback);  // fired: it may be scheduled again
  OrvoTimer::step(1);
  EXPECT_EQ(fired, 2);
}

TEST_F(OrvoTimerTest, TimerMadeByACallbackIsAdvancedInTheSameStep) {
  int inner = 0;
  OrvoTimer::SetTimeout(1, [&] {
    OrvoTimer::SetInterval(
        0, [&] { ++inner; }, 1);
  });
  // The outer timeout fires and adds a timer of period 0 that is due at once, so stepping must
  // cope with timers being added while it runs. Both are used up when the step ends.
  OrvoTimer::step(1);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(OrvoTimer::pendingCount(), 0u);
}

TEST_F(OrvoTimerTest, CallbackClearingItsOwnRepeatingTimerStopsIt) {
  int fired = 0;
  // The lambda reads the tag by reference when it fires; a copy taken at creation would still hold
  // 0.
  int tag = 0;
  tag = OrvoTimer::SetInterval(
      1,
      [&] {
        if (++fired == 2) OrvoTimer::ClearTimer(tag);
      },
      -1);
  for (int i = 0; i < 5; ++i) OrvoTimer::step(1);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(OrvoTimer::GetTimer(tag), nullptr);
}

TEST_F(OrvoTimerTest, FailingCallbackIsLoggedAndTheStepGoesOn) {
  int after = 0;
  int failing = OrvoTimer::SetInterval(
      1, [] { throw std::runtime_error("boom"); }, -1);
  OrvoTimer::SetTimeout(1, [&] { ++after; });
  // Both timers are due in this step, so the exception must not keep the timeout from firing.
  OrvoTimer::step(1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(logs.contains("boom"));
  EXPECT_NE(OrvoTimer::GetTimer(failing), nullptr);  // a failure does not cancel the interval
}

TEST_F(OrvoTimerTest, TimeScaleZeroFreezesTimers) {
  int fired = 0;
  OrvoTimer::SetTimeout(1, [&] { ++fired; });
  rr::Time::setTimeScale(0);
  frames(100);
  EXPECT_EQ(fired, 0);
  // Put back to 1 before the final check; the 11 frames then make 1.1 s, just over the period.
  rr::Time::setTimeScale(1);
  frames(11);
  EXPECT_EQ(fired, 1);
}

TEST_F(OrvoTimerTest, BackgroundStopsSteppingAndForegroundResumesOneRoutine) {
  int fired = 0;
  int tag = OrvoTimer::SetInterval(
      1, [&] { ++fired; }, -1);
  frames(5);
  engine.notifyApplicationPause(true);
  // These 50 frames would be 5 s of game time, so a timer still being stepped would have fired.
  frames(50);
  const float kept = OrvoTimer::GetTimer(tag)->tm;
  EXPECT_EQ(fired, 0);
  // A second foreground notice while stepping must not start a second routine.
  engine.notifyApplicationPause(false);
  engine.notifyApplicationPause(false);
  frames(1);
  // One frame must add 0.1 s once; two routines would add 0.2 s.
  EXPECT_NEAR(OrvoTimer::GetTimer(tag)->tm, kept + 0.1f, 1e-5);
  frames(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(OrvoTimerTest, ResetLeavesOneSteppingObject) {
  OrvoTimer::SetTimeout(100, [] {});
  frames(1);
  // The earlier timer has already brought a stepping object to life. If it went on stepping beside
  // the new one, the period 0 interval would fire twice a frame and reach 6 in three frames.
  OrvoUtils::resetState();
  int fired = 0;
  EXPECT_EQ(OrvoTimer::SetInterval(
                0, [&] { ++fired; }, -1),
            1001);
  frames(3);
  EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace OrvoAdComponent
