// Engine systems: phase order, systems that join during a phase, failures kept to their system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {

// Ticks an engine with small test systems and checks which of their phase hooks run, and in what
// order. The systems write to this shared list, which is cleared after they are created so that it
// holds entries from the ticks alone.
std::vector<std::string> gCalls;

class Late : public EngineSystem {
 public:
  int order() const override { return 5; }
  void onUpdate() override { gCalls.push_back("late.update"); }
  void onLateUpdate() override { gCalls.push_back("late.lateUpdate"); }
};

// Brings Late into being from inside its own update phase, once.
class Early : public EngineSystem {
 public:
  explicit Early(Engine& engine) : engine_(engine) {}
  void onUpdate() override {
    gCalls.push_back("early.update");
    // Runs on each update, but the first call creates Late and later ones find it.
    engine_.system<Late>();
  }
  void onLateUpdate() override { gCalls.push_back("early.lateUpdate"); }

 private:
  Engine& engine_;
};

class Failing : public EngineSystem {
 public:
  int order() const override { return -1; }
  void onUpdate() override { throw std::runtime_error("broken"); }
};

TEST(EngineSystems, ASystemCreatedDuringAPhaseJoinsFromTheNextPhase) {
  Engine engine;
  engine.system<Early>();
  gCalls.clear();
  engine.tick(1.0 / 60);
  // Late missed the update phase it was created in, yet takes part in the late update of the same
  // tick. In the second tick it runs in both phases, after Early.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"early.update", "early.lateUpdate", "late.lateUpdate"}));
  gCalls.clear();
  engine.tick(1.0 / 60);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"early.update", "late.update", "early.lateUpdate", "late.lateUpdate"}));
}

TEST(EngineSystems, AFailingSystemIsLoggedAndTheOthersStillRun) {
  log::Capture capture;
  Engine engine;
  engine.system<Failing>();
  engine.system<Early>();
  gCalls.clear();
  engine.tick(1.0 / 60);
  EXPECT_TRUE(capture.contains("broken"));
  // If the exception had cut off Early's update, this entry could not be in front.
  EXPECT_EQ(gCalls.front(), "early.update");
}

// A phase whose default a system ran is not asked of it again; the phases it takes are, every frame,
// and a system made later starts with every phase asked.
TEST(EngineSystems, APhaseASystemDoesNotTakeIsNotAskedAgain) {
  Engine engine;
  engine.system<Early>();
  gCalls.clear();
  engine.tick(1.0 / 60);
  const std::uint8_t untaken =
      EngineSystem::kFrameBegin | EngineSystem::kFixedStep | EngineSystem::kRender | EngineSystem::kFrameEnd;
  EXPECT_EQ(engine.system<Late>().skippedPhases(), EngineSystem::kRender | EngineSystem::kFrameEnd);
  gCalls.clear();
  for (int i = 0; i < 3; ++i) engine.tick(1.0 / 60);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "early.update"), 3);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "late.lateUpdate"), 3);
  EXPECT_EQ(engine.system<Early>().skippedPhases(), untaken);  // a fixed step came in these frames
  EXPECT_EQ(engine.system<Late>().skippedPhases(), untaken);
}

// The phases a system has keep coming at every frame, and the application pause reaches every
// system, also one that takes no phase of the frame.
class FixedOnly : public EngineSystem {
 public:
  int steps = 0, pauses = 0;
  void onFixedStep(float) override { ++steps; }
  void onApplicationPause(bool) override { ++pauses; }
};
class PauseOnly : public EngineSystem {
 public:
  int pauses = 0;
  void onApplicationPause(bool) override { ++pauses; }
};
class Counting : public EngineSystem {
 public:
  int begins = 0, steps = 0, updates = 0, lates = 0, renders = 0, ends = 0;
  void onFrameBegin() override { ++begins; }
  void onFixedStep(float) override { ++steps; }
  void onUpdate() override { ++updates; }
  void onLateUpdate() override { ++lates; }
  void onRender() override { ++renders; }
  void onFrameEnd() override { ++ends; }
};

TEST(EngineSystems, ThePauseReachesEverySystemWhateverPhasesItTakes) {
  Engine engine;
  auto& fixed = engine.system<FixedOnly>();
  auto& pause = engine.system<PauseOnly>();
  auto& counting = engine.system<Counting>();
  const double step = engine.time().fixedDelta;
  engine.runFrames(5, step);
  EXPECT_EQ(fixed.steps, 5);
  const std::uint8_t all = EngineSystem::kFrameBegin | EngineSystem::kFixedStep | EngineSystem::kUpdate |
                           EngineSystem::kLateUpdate | EngineSystem::kRender | EngineSystem::kFrameEnd;
  EXPECT_EQ(fixed.skippedPhases(), all & ~EngineSystem::kFixedStep);
  EXPECT_EQ(pause.skippedPhases(), all);
  EXPECT_EQ(counting.begins, 5);
  EXPECT_EQ(counting.updates, 5);
  EXPECT_EQ(counting.renders, 5);
  EXPECT_EQ(counting.ends, 5);
  engine.notifyApplicationPause(true);
  engine.notifyApplicationPause(false);
  EXPECT_EQ(fixed.pauses, 2);
  EXPECT_EQ(pause.pauses, 2);
}

// Time reads the clock of the engine the facades talk to, through engines made and ended in turn.
TEST(EngineSystems, TimeFollowsTheCurrentEngine) {
  Engine outer;
  outer.runFrames(3, outer.time().fixedDelta);
  EXPECT_EQ(Time::frameCount(), 3);
  {
    Engine inner;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    inner.runFrames(1, 0.5);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(TimeState::kMaxDelta));
  }
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_FLOAT_EQ(Time::time(), static_cast<float>(outer.time().time));
}

TEST(EngineSystems, TimeWithoutAnEngineIsAnError) { EXPECT_THROW(Time::time(), std::logic_error); }

// A phase no system takes is passed by as a whole, until a system that takes it joins.
TEST(EngineSystems, APhaseNoSystemTookReachesASystemThatJoinsLater) {
  Engine engine;
  engine.system<FixedOnly>();
  engine.runFrames(3, engine.time().fixedDelta);
  auto& counting = engine.system<Counting>();
  engine.runFrames(2, engine.time().fixedDelta);
  for (int calls :
       {counting.begins, counting.steps, counting.updates, counting.lates, counting.renders, counting.ends})
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace rr
