// Host message queue and delivery by object name.
#include "engine/platform/host_messages.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {
// Arguments can be whole JSON configurations; a log line shows their start.
std::string shortened(const std::string& text) {
  // A text of exactly 200 bytes is shown whole; one of 201 becomes its first 200 bytes and the
  // dots.
  constexpr std::size_t kMax = 200;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}
}  // namespace

HostMessages& HostMessages::current() { return Engine::current().system<HostMessages>(); }

// Duplicates are not checked, so registering the same method twice runs both handlers for each
// message. The list is outside mutex_, which guards only the queue, so call this on the thread
// that delivers.
void HostMessages::listen(Component& receiver, std::string method, Handler handler) {
  receivers_.push_back({Ref<Component>(&receiver), std::move(method), std::move(handler)});
}

void HostMessages::stopListening(const Component& receiver) {
  // Removes every registration of this component, whatever the method.
  std::erase_if(receivers_, [&](const Receiver& r) { return r.component.get() == &receiver; });
}

void HostMessages::send(std::string objectName, std::string method, std::string argument,
                        double delaySeconds) {
  std::lock_guard lock(mutex_);
  // A negative delay counts as zero. The frame number is stored beside the due time so that
  // onFrameBegin can hold the message back until a later frame.
  queue_.push_back({std::move(objectName), std::move(method), std::move(argument),
                    engine_.realtimeSinceStartup() + std::max(0.0, delaySeconds), engine_.time().frameCount});
}

std::size_t HostMessages::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void HostMessages::onFrameBegin() {
  std::vector<Message> due;
  {
    std::lock_guard lock(mutex_);
    double now = engine_.realtimeSinceStartup();
    long long frame = engine_.time().frameCount;
    auto isDue = [&](const Message& m) { return m.sentFrame < frame && m.dueTime <= now + 1e-9; };
    std::copy_if(queue_.begin(), queue_.end(), std::back_inserter(due), isDue);
    std::erase_if(queue_, isDue);
  }
  std::erase_if(receivers_, [](const Receiver& r) { return !r.component; });
  if (hook_) {
    std::vector<Delivered> given;
    given.reserve(due.size());
    for (Message& m : due)
      given.push_back({std::move(m.objectName), std::move(m.method), std::move(m.argument)});
    hook_(given);
    due.clear();
    due.reserve(given.size());
    for (Delivered& d : given)
      due.push_back({std::move(d.objectName), std::move(d.method), std::move(d.argument), 0, 0});
  }
  for (const Message& message : due) deliver(message);
}

void HostMessages::deliver(const Message& message) {
  // The first live, active object of that name that answers the method receives it, as a lookup by name
  // would.
  GameObject* target = nullptr;
  // Handlers are copied before any runs, because a handler may call listen() or stopListening()
  // and so change receivers_.
  std::vector<Handler> handlers;
  for (const Receiver& r : receivers_) {
    Component* c = r.component.get();
    if (!c || r.method != message.method) continue;
    GameObject* object = c->gameObject();
    if (!object || object->name() != message.objectName || !object->activeInHierarchy()) continue;
    // The first match fixes the target. Other components of that object also receive the message,
    // but a second object of the same name does not.
    if (!target) target = object;
    if (object == target) handlers.push_back(r.handler);
  }
  if (handlers.empty()) {
    // This search only picks the reason given in the log; the message is dropped either way.
    bool objectExists = std::any_of(receivers_.begin(), receivers_.end(),
                                    [&](const Receiver& r) {
                                      Component* c = r.component.get();
                                      return c && c->gameObject() &&
                                             c->gameObject()->name() == message.objectName &&
                                             c->gameObject()->activeInHierarchy();
                                    }) ||
                        GameObject::find(message.objectName) != nullptr;
    log::warn(format(
        "host message {}(\"{}\") for object '{}' dropped: {}", message.method, shortened(message.argument),
        message.objectName,
        objectExists ? "the object has no receiver for that method" : "no active object of that name"));
    return;
  }
  for (const Handler& handler : handlers) {
    // One handler's exception is logged here, so the remaining handlers and messages still get
    // their turn.
    try {
      handler(message.argument);
    } catch (const std::exception& e) {
      log::error(format("host message {} to '{}' failed: {}", message.method, message.objectName, e.what()));
    }
  }
}

}  // namespace rr
