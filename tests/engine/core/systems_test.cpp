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

}  // namespace
}  // namespace rr
