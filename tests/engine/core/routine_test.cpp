// Frame-stepped routines: waits, nesting, time scale 0, stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {

// Runs coroutines on a host component and checks in which frame they resume, and when they end. A
// routine runs at once up to its first wait, then the engine steps it as frames pass. Tests note
// progress in a trace or counter and compare it after a known number of frames. Lambda routines
// use captures held by their closure, so the closure must live as long as the routine can resume.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setConsoleEnabled(false); }
  Engine engine;
  // Members are initialised in declaration order, so engine has to stay above host, whose
  // initialiser creates an object.
  Host* host = GameObject::create("host")->addComponent<Host>();
  std::vector<std::string> trace;
  long long frame() const { return engine.time().frameCount; }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenEachFrame) {
  auto body = [this]() -> Routine {
    trace.push_back("a" + std::to_string(frame()));
    co_await nextFrame();
    trace.push_back("b" + std::to_string(frame()));
    co_await nextFrame();
    trace.push_back("c" + std::to_string(frame()));
  };
  host->startRoutine(body());
  EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
  // The third frame has nothing left to resume; it shows that the finished routine is no longer
  // counted.
  engine.runFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b1", "c2"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndFreezeAtTimeScaleZero) {
  bool scaled = false, real = false;
  // A lambda routine reads its captures through the closure: keep the closure alive.
  auto scaledBody = [&]() -> Routine {
    co_await WaitForSeconds(1.0f);
    scaled = true;
  };
  auto realBody = [&]() -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    real = true;
  };
  host->startRoutine(scaledBody());
  host->startRoutine(realBody());
  Time::setTimeScale(0);
  // At 1/60 s per frame this is 2 s of real time but 0 s of scaled time.
  engine.runFrames(120);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::setTimeScale(1);
  // 59 frames give about 0.983 s of scaled time, just short of the wait; two more bring it to
  // about 1.017 s.
  engine.runFrames(59);
  EXPECT_FALSE(scaled);
  engine.runFrames(2);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto inner = [this]() -> Routine {
    trace.push_back("inner-start");
    co_await nextFrame();
    trace.push_back("inner-end");
  };
  auto outer = [&]() -> Routine {
    trace.push_back("outer-start");
    co_await inner();
    trace.push_back("outer-end" + std::to_string(frame()));
  };
  host->startRoutine(outer());
  engine.runFrames(2);
  // Both the inner end and the outer end fall in frame 1: returning to the outer routine costs no
  // extra frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end1"}));
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  int counter = 0;
  auto body = [&]() -> Routine {
    co_await WaitUntil([&] { return counter >= 3; });
    trace.push_back("until" + std::to_string(frame()));
    co_await WaitForEndOfFrame();
    trace.push_back("eof" + std::to_string(frame()));
  };
  host->startRoutine(body());
  for (int i = 0; i < 4; ++i) {
    // Raised before the frame runs, so the condition first holds in frame 3. The end-of-frame wait
    // then finishes in that same frame.
    ++counter;
    engine.runFrames(1);
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"until3", "eof3"}));
}

TEST_F(RoutineTest, StoppedWhenTheOwnerIsDeactivatedOrDestroyed) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  };
  host->startRoutine(loop());
  engine.runFrames(2);
  // One tick comes from startRoutine itself and two from the frames.
  EXPECT_EQ(ticks, 3);
  host->gameObject()->setActive(false);
  engine.runFrames(2);
  EXPECT_EQ(ticks, 3);
  host->gameObject()->setActive(true);  // deactivation ended it for good
  engine.runFrames(2);
  EXPECT_EQ(ticks, 3);

  host->startRoutine(loop());
  destroy(host->gameObject());
  engine.runFrames(3);
  EXPECT_EQ(ticks, 5);  // it still steps in the frame whose end destroys its owner
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopOneRoutineAndStopFromInsideItself) {
  int a = 0, b = 0;
  auto countA = [&]() -> Routine {
    for (;;) {
      ++a;
      co_await nextFrame();
    }
  };
  auto countB = [&]() -> Routine {
    for (;;) {
      // The body goes on after stopping itself, so its coroutine frame must last until the next
      // co_await. b reaches 1 at the start, 2 in frame 1 and 3 in frame 2, then stays there.
      if (++b == 3) host->stopAllRoutines();
      co_await nextFrame();
    }
  };
  RoutineHandle ha = host->startRoutine(countA());
  host->startRoutine(countB());
  host->stopRoutine(ha);
  EXPECT_FALSE(engine.routines().isRunning(ha));
  engine.runFrames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  log::Capture capture;
  auto body = [&]() -> Routine {
    // The wait moves the throw out of startRoutine and into a frame stepped by the engine.
    co_await nextFrame();
    throw std::runtime_error("broken row");
  };
  host->startRoutine(body());
  engine.runFrames(2);
  EXPECT_TRUE(capture.contains("failed in a routine: broken row"));
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace rr
