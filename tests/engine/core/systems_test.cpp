// Engine systems: phase order, systems that join during a phase, failures kept to their system.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rr
