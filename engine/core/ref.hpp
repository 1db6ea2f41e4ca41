// Weak reference to a scene object or component: reads as null once its target is destroyed.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.hpp"

namespace rr {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) alive_ = target->aliveToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or nullptr when unset or destroyed.
  T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Reaching through a dead reference throws, as in the frame loop it is logged against the caller.
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* checked() const {
    T* p = get();
    if (!p) throw NullReference("reference to a destroyed or unset object");
    return p;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace rr
