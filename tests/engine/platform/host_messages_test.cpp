// Host messages: delivered in the next frame to the receiver registered on the named object; unknown
// targets are logged and dropped.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/host_messages.hpp"

namespace rr {
namespace {

// Holds no behaviour; it is the component that a handler is registered for and by which it can be
// removed.
struct Receiver : Component {};

class HostMessagesTest : public ::testing::Test {
 protected:
  // An object named `name` whose receiver records every `method` message as "name:argument".
  Receiver* makeReceiver(const std::string& name, const std::string& method) {
    GameObject* object = GameObject::create(name);
    auto* receiver = object->addComponent<Receiver>();
    // The name is captured by value because the handler runs long after this call, when the
    // caller's string may be gone. The fixture is captured by pointer and outlives the engine's
    // frames.
    messages.listen(*receiver, method,
                    [this, name](const std::string& arg) { received.push_back(name + ":" + arg); });
    return receiver;
  }

  // Must stay above messages: members are initialised in order, and the reference is taken from
  // this engine.
  Engine engine;
  HostMessages& messages = engine.system<HostMessages>();
  std::vector<std::string> received;
};

TEST_F(HostMessagesTest, DeliveredInTheNextFrameInOrder) {
  makeReceiver("OrvoUtils", "onShowCallBack");
  makeReceiver("Other", "onShowCallBack");
  messages.send("OrvoUtils", "onShowCallBack", "{\"a\":1}");
  messages.send("OrvoUtils", "onShowCallBack", "second");
  // send only queues. Nothing may run inside the call, even though the receiver already exists.
  // "Other" listens for the same method name and must stay silent throughout.
  EXPECT_TRUE(received.empty());
  engine.tick(1.0 / 60);
  EXPECT_EQ(received, (std::vector<std::string>{"OrvoUtils:{\"a\":1}", "OrvoUtils:second"}));
  EXPECT_EQ(messages.pendingCount(), 0u);
}

TEST_F(HostMessagesTest, DelayCountsEngineTime) {
  makeReceiver("OrvoUtils", "rewardVideoAdCallBack");
  messages.send("OrvoUtils", "rewardVideoAdCallBack", "late", 0.5);
  engine.runFrames(29);  // 0.483 s
  EXPECT_TRUE(received.empty());
  // The thirtieth frame brings the time to 30/60 = 0.5 s, which is the delay.
  engine.runFrames(1);
  EXPECT_EQ(received, std::vector<std::string>{"OrvoUtils:late"});
}

TEST_F(HostMessagesTest, MessageSentWhileDeliveringWaitsForTheNextFrame) {
  GameObject* object = GameObject::create("OrvoUtils");
  auto* receiver = object->addComponent<Receiver>();
  // The handler sends itself a new message each time. Delivering that in the same frame would
  // never end, so every tick must handle just what was queued before it.
  messages.listen(*receiver, "ping", [&](const std::string&) {
    received.push_back("ping");
    messages.send("OrvoUtils", "ping", "");
  });
  messages.send("OrvoUtils", "ping", "");
  engine.tick(1.0 / 60);
  EXPECT_EQ(received.size(), 1u);
  engine.tick(1.0 / 60);
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(HostMessagesTest, UndeliverableMessagesAreLoggedAndDropped) {
  Receiver* doomed = makeReceiver("Doomed", "onShowCallBack");
  makeReceiver("OrvoUtils", "onShowCallBack");
  makeReceiver("Hidden", "onShowCallBack")->gameObject()->setActive(false);
  GameObject::create("Plain");
  destroy(doomed->gameObject());
  // A frame passes before the first send, so "Doomed" is already gone when its message arrives.
  engine.tick(1.0 / 60);
  struct Case {
    const char* object;
    const char* method;
    const char* reason;
  };
  // The first three fail while looking for the object: never created, destroyed, inactive. The
  // last two find it but not the method: "OrvoUtils" listens for a different one and "Plain" for
  // none.
  for (const Case& c : {Case{"Nobody", "onShowCallBack", "no active object of that name"},
                        Case{"Doomed", "onShowCallBack", "no active object of that name"},
                        Case{"Hidden", "onShowCallBack", "no active object of that name"},
                        Case{"OrvoUtils", "showLogCall", "the object has no receiver for that method"},
                        Case{"Plain", "showLogCall", "the object has no receiver for that method"}}) {
    SCOPED_TRACE(std::string(c.object) + "." + c.method);
    // A new capture for each case, so a reason logged earlier cannot satisfy this check.
    log::Capture capture;
    messages.send(c.object, c.method, "payload");
    engine.tick(1.0 / 60);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(capture.contains(c.reason));
    EXPECT_TRUE(capture.contains(std::string("'") + c.object + "'"));
    // Dropped for good: a message without a target is not kept for a later frame.
    EXPECT_EQ(messages.pendingCount(), 0u);
  }
}

TEST_F(HostMessagesTest, FirstObjectOfTheNameReceivesAndAFailingHandlerDoesNotStopOthers) {
  GameObject* first = GameObject::create("OrvoUtils");
  // An exception from a handler must be caught and logged during delivery, so that tick returns
  // normally.
  messages.listen(*first->addComponent<Receiver>(), "m",
                  [](const std::string&) { throw std::runtime_error("bad json"); });
  makeReceiver("OrvoUtils", "m");  // a second object of the same name
  log::Capture capture;
  messages.send("OrvoUtils", "m", "1");
  engine.tick(1.0 / 60);
  EXPECT_TRUE(capture.contains("bad json"));
  EXPECT_TRUE(received.empty()) << "only the first object of that name is the target";
  // The first object still exists, but it no longer has a receiver, so the second message goes on
  // to the next object of the name.
  messages.stopListening(*first->getComponent<Receiver>());
  messages.send("OrvoUtils", "m", "2");
  engine.tick(1.0 / 60);
  EXPECT_EQ(received, std::vector<std::string>{"OrvoUtils:2"});
}

}  // namespace
}  // namespace rr
