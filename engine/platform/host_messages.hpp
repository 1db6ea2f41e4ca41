// Messages from the host (object name, method name, one text argument), delivered on the main thread
// at the start of the next frame to the components that answer that method.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"

namespace rr {

class HostMessages : public EngineSystem {
 public:
  using Handler = std::function<void(const std::string& argument)>;

  explicit HostMessages(Engine& engine) : engine_(engine) {}

  // The queue of the current engine (created on first use).
  static HostMessages& current();

  // `receiver` answers `method` for messages sent to its object's name. The registration ends when
  // the component is destroyed.
  void listen(Component& receiver, std::string method, Handler handler);
  void stopListening(const Component& receiver);

  // Queues a message; it is delivered during the next frame, and not before `delaySeconds` of the
  // engine's real time have passed. May be called from any thread.
  void send(std::string objectName, std::string method, std::string argument, double delaySeconds = 0);
  std::size_t pendingCount() const;

  // Delivers the due messages in the order they were sent. A message for an object that does not exist
  // (or is inactive) or that has no receiver for the method is logged and dropped.
  void onFrameBegin() override;

  // A message as it was delivered: what a recording keeps and a replay delivers again.
  struct Delivered {
    std::string objectName, method, argument;
  };
  // Sees (and may replace) the messages due in this frame before they are delivered.
  void setDeliveryHook(std::function<void(std::vector<Delivered>&)> hook) { hook_ = std::move(hook); }

 private:
  struct Message {
    std::string objectName, method, argument;
    double dueTime;
    long long sentFrame;
  };
  struct Receiver {
    Ref<Component> component;
    std::string method;
    Handler handler;
  };
  void deliver(const Message& message);

  Engine& engine_;
  mutable std::mutex mutex_;
  std::vector<Message> queue_;
  std::vector<Receiver> receivers_;
  std::function<void(std::vector<Delivered>&)> hook_;
};

}  // namespace rr
