// The string-keyed publish-subscribe bus between the playing scene and the screens.
#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.hpp"
#include "shell/framework/singleton.hpp"

// A payload: nothing, an integer, a float, a 2- or 3-float vector, or a marker string.
using EventData = std::variant<std::monostate, int, float, rr::Vector2, rr::Vector3, std::string>;

// A handler: a callable identified by its receiver and the member it calls, so that one built
// again from the same receiver and member equals the registered one.
class event_handler {
 public:
  using Fn = std::function<void(const std::string& event_name, const EventData& udata)>;

  template <class R>
  event_handler(R* receiver, void (R::*member)(const std::string&, const EventData&))
      : receiver_(receiver),
        fn_([receiver, member](const std::string& n, const EventData& d) { (receiver->*member)(n, d); }) {
    static_assert(sizeof(member) <= sizeof(memberKey_));
    std::memcpy(memberKey_, &member, sizeof(member));
  }
  // A free function: its address is its identity.
  explicit event_handler(void (*function)(const std::string&, const EventData&))
      : receiver_(reinterpret_cast<const void*>(function)), fn_(function) {}

  void operator()(const std::string& name, const EventData& data) const { fn_(name, data); }
  friend bool operator==(const event_handler& a, const event_handler& b) {
    return a.receiver_ == b.receiver_ && std::memcmp(a.memberKey_, b.memberKey_, sizeof(a.memberKey_)) == 0;
  }

 private:
  const void* receiver_;
  unsigned char memberKey_[2 * sizeof(void*)] = {};
  Fn fn_;
};

class EventMgr : public SingletonMono<EventMgr> {
 public:
  void init() {}
  void AddListener(const std::string& event_name, event_handler h);
  // Removes the last registration equal to `h`; the name goes when its chain is empty.
  void RemoveListener(const std::string& event_name, const event_handler& h);
  // Calls every handler of the name in order, synchronously; a handler's failure propagates.
  void Emit(const std::string& event_name, const EventData& udata = {});

  // A name's handlers. A change makes a new chain and an emit holds the one it began with, so that
  // an emit copies no handlers (the run's progress is sent every frame).
  using Chain = std::shared_ptr<const std::vector<event_handler>>;
  const std::map<std::string, Chain>& dic() const { return dic_; }

 private:
  std::map<std::string, Chain> dic_;
};
