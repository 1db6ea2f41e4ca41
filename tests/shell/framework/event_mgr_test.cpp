// Event bus: chains, identity of handlers, removal, payload kinds.
#include <gtest/gtest.h>

#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

namespace {

// Receiver records each call in seen, as the event name alone or as name:payload, so a test can
// check which handlers ran and in what order. EventMgrTest registers it on the shared bus as a
// pair of object pointer and member function, emits, and reads seen back.
struct Receiver {
  std::vector<std::string> seen;
  void onEvent(const std::string& name, const EventData& data) {
    // get_if gives null when the payload holds another kind, so a payload that is neither text nor
    // int leaves just the name.
    if (auto* s = std::get_if<std::string>(&data))
      seen.push_back(name + ":" + *s);
    else if (auto* i = std::get_if<int>(&data))
      seen.push_back(name + ":" + std::to_string(*i));
    else
      seen.push_back(name);
  }
  void other(const std::string& name, const EventData&) { seen.push_back("other:" + name); }
};

class EventMgrTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the engine exists before Instance() is called
  // for the bus.
  rr::Engine engine;
  EventMgr& bus = *EventMgr::Instance();
  Receiver r;
};

TEST_F(EventMgrTest, HandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  bus.AddListener(EventName::gameWin, {&r, &Receiver::onEvent});
  bus.AddListener(EventName::gameWin, {&r, &Receiver::onEvent});
  bus.Emit(EventName::gameWin);
  EXPECT_EQ(r.seen.size(), 2u);
  bus.RemoveListener(EventName::gameWin, {&r, &Receiver::onEvent});
  // Cleared so that the next count covers the second Emit alone.
  r.seen.clear();
  bus.Emit(EventName::gameWin);
  EXPECT_EQ(r.seen.size(), 1u);
}

TEST_F(EventMgrTest, LastRemovalDropsTheNameAndRebuiltHandlersMatch) {
  bus.AddListener("x", {&r, &Receiver::onEvent});
  bus.AddListener("x", {&r, &Receiver::other});
  bus.RemoveListener("x", {&r, &Receiver::onEvent});  // a fresh handler equal to the registered one
  bus.Emit("x");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"other:x"}));
  Receiver stranger;
  // Equality needs both the object and the member function to match; sharing Receiver::other is
  // not enough.
  bus.RemoveListener("x", {&stranger, &Receiver::other});  // another receiver: not equal
  EXPECT_EQ(bus.dic().count("x"), 1u);
  bus.RemoveListener("x", {&r, &Receiver::other});
  EXPECT_EQ(bus.dic().count("x"), 0u);
  bus.RemoveListener("nobody", {&r, &Receiver::other});  // harmless
  bus.Emit("nobody");
}

TEST_F(EventMgrTest, OnePayloadKindOrMarkerPerEmit) {
  bus.AddListener(EventName::updateBall, {&r, &Receiver::onEvent});
  bus.Emit(EventName::updateBall, 3);
  bus.Emit(EventName::updateBall, std::string(EventName::value_OpenBall));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"updateBall:3", "updateBall:value_OpenBall"}));
}

TEST_F(EventMgrTest, HandlersMayChangeTheChainAndAFailurePropagates) {
  struct SelfRemover {
    EventMgr* bus;
    int calls = 0;
    void once(const std::string& name, const EventData&) {
      ++calls;
      // The handler removes itself while Emit is still running its chain; the second Emit then
      // finds nothing to call and calls stays at 1.
      bus->RemoveListener(name, {this, &SelfRemover::once});
    }
    void fail(const std::string&, const EventData&) { throw std::runtime_error("handler failed"); }
  } s{&bus};
  bus.AddListener("e", {&s, &SelfRemover::once});
  bus.Emit("e");
  bus.Emit("e");
  EXPECT_EQ(s.calls, 1);
  bus.AddListener("f", {&s, &SelfRemover::fail});
  bus.AddListener("f", {&r, &Receiver::onEvent});
  // fail was added first, so its exception leaves Emit before the handler of r has its turn.
  EXPECT_THROW(bus.Emit("f"), std::runtime_error);
  EXPECT_TRUE(r.seen.empty());  // the rest of the chain did not run
}

// An emit calls the chain it began with, whatever its handlers add or take out; the next emit calls
// the chain as they left it, and other names' chains are their own.
TEST_F(EventMgrTest, AnEmitCallsTheChainItBeganWith) {
  struct Editor {
    EventMgr* bus;
    Receiver* r;
    void edit(const std::string& name, const EventData&) {
      bus->RemoveListener(name, {r, &Receiver::onEvent});
      bus->AddListener(name, {r, &Receiver::other});
      bus->AddListener("elsewhere", {r, &Receiver::onEvent});
    }
  } editor{&bus, &r};
  bus.AddListener("e", {&editor, &Editor::edit});
  bus.AddListener("e", {&r, &Receiver::onEvent});
  bus.Emit("e");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"e"}));  // taken out during the emit, called all the same
  r.seen.clear();
  bus.RemoveListener("e", {&editor, &Editor::edit});
  bus.Emit("e");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"other:e"}));
  r.seen.clear();
  bus.Emit("elsewhere");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"elsewhere"}));
}

}  // namespace
