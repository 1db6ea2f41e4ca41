// A list of listeners a control calls (click, value changed): added, removed by id, invoked in order.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rr {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for removeListener. Empty functions are ignored (id 0).
  int addListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Listeners may add or remove listeners (or destroy the control) while this runs: it walks a copy.
  void invoke(Args... args) const {
    std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace rr
