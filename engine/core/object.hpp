// Base of scene objects and components: identity and a liveness token that weak references watch.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace rr {

// Thrown when code reaches through a reference whose object has been destroyed (or was never set).
class NullReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int instanceId() const { return id_; }
  // True once destruction was asked for (the object still works until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  // The token is reset when the object's memory goes; weak references read as null from then on.
  std::weak_ptr<const void> aliveToken() const { return alive_; }

 protected:
  void markDestroyRequested() { destroyRequested_ = true; }

 private:
  friend class Scene;
  std::shared_ptr<const void> alive_;
  int id_;
  bool destroyRequested_ = false;
};

}  // namespace rr
