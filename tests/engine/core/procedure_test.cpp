// Procedure machine: hook order, changes from inside hooks and from outside, error texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fsm/procedure.hpp"

namespace rr::fsm {
namespace {

// Drives a ProcedureManager through its life and checks the hooks it calls and the errors it
// throws. Step procedures write their hooks to this shared list, and the tests compare it after
// starting, updating, changing and shutting down. A test that reads the list clears it first,
// since it outlives each test.
std::vector<std::string> gTrace;

// The number makes each instantiation a distinct type, which is what the manager selects a
// procedure by.
template <int N>
class Step : public ProcedureBase {
 public:
  std::string id = "P" + std::to_string(N);
  void onInit(ProcedureOwner&) override { gTrace.push_back(id + ".init"); }
  void onEnter(ProcedureOwner&) override { gTrace.push_back(id + ".enter"); }
  void onUpdate(ProcedureOwner& owner, float, float) override {
    gTrace.push_back(id + ".update");
    if constexpr (N == 1) changeState<Step<2>>(owner);  // P1 moves on after one update
  }
  void onLeave(ProcedureOwner&, bool shutdown) override {
    // The exclamation mark tells a leave caused by shutdown from one caused by a change.
    gTrace.push_back(id + (shutdown ? ".leave!" : ".leave"));
  }
  void onDestroy(ProcedureOwner&) override { gTrace.push_back(id + ".destroy"); }
};
// Not part of procedures(), so a change to it has to fail.
class Foreign : public ProcedureBase {};

std::vector<std::unique_ptr<ProcedureBase>> procedures() {
  std::vector<std::unique_ptr<ProcedureBase>> list;
  list.push_back(std::make_unique<Step<1>>());
  list.push_back(std::make_unique<Step<2>>());
  return list;
}

using Trace = std::vector<std::string>;

TEST(Procedure, InitStartUpdateChangeAndShutdownOrder) {
  gTrace.clear();
  ProcedureManager manager;
  manager.initialize(procedures());
  manager.startProcedure<Step<1>>();
  manager.update(1, 1);
  manager.update(1, 1);
  manager.shutdown();
  // The first update runs P1 and changes to P2 within the same call; the second reaches P2.
  // Shutdown leaves just the current procedure, then destroys both in list order.
  EXPECT_EQ(gTrace, (Trace{"P1.init", "P2.init", "P1.enter", "P1.update", "P1.leave", "P2.enter", "P2.update",
                           "P2.leave!", "P1.destroy", "P2.destroy"}));
}

TEST(Procedure, ChangingToTheCurrentProcedureLeavesAndReenters) {
  ProcedureManager manager;
  manager.initialize(procedures());
  manager.startProcedure<Step<2>>();
  gTrace.clear();
  manager.changeProcedure<Step<2>>();
  EXPECT_EQ(gTrace, (Trace{"P2.leave", "P2.enter"}));
  EXPECT_EQ(typeid(*manager.currentProcedure()), typeid(Step<2>));
}

TEST(Procedure, ErrorTexts) {
  // Never initialized, so it fails before the requested type matters.
  ProcedureManager empty;
  try {
    empty.changeProcedure<Step<1>>();
    FAIL();
  } catch (const FsmError& e) {
    EXPECT_STREQ(e.what(), "FSM is invalid.");
  }
  ProcedureManager manager;
  manager.initialize(procedures());
  manager.startProcedure<Step<1>>();
  try {
    manager.changeProcedure(nullptr);
    FAIL();
  } catch (const FsmError& e) {
    EXPECT_STREQ(e.what(), "State type is invalid.");
  }
  try {
    manager.changeProcedure<Foreign>();
    FAIL();
  } catch (const FsmError& e) {
    EXPECT_STREQ(e.what(), "State type 'rr::fsm::(anonymous namespace)::Foreign' is invalid.");
  }
}

}  // namespace
}  // namespace rr::fsm
