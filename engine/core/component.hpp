// Base of every behaviour attached to a scene object, with the hooks the frame loop calls.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {

class GameObject;
class Transform;
struct Collision;  // defined by the physics module
class Collider;    // defined by the physics module

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }  // the object's, kept: it never changes
  // The object's name (components have none of their own).
  const std::string& name() const;
  // The registered class name, or the C++ type name for classes that are not registered.
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Frame-stepped routines owned by this component. They run until they end, are stopped, or the
  // object is destroyed or deactivated. The routine runs at once up to its first wait.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Hooks. The defaults do nothing; do not call them from overrides (the base update, late update
  // and fixed update take the component off their per-frame lists, which is how they stay cheap).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update();
  virtual void lateUpdate();
  virtual void fixedUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // Physics messages, sent after each fixed step to every component of the objects involved. The
  // defaults note that the class does not take that message, so it is not sent to it again.
  virtual void onCollisionEnter(const Collision&) { contactHooks_ &= ~kCollisionEnter; }
  virtual void onCollisionStay(const Collision&) { contactHooks_ &= ~kCollisionStay; }
  virtual void onCollisionExit(const Collision&) { contactHooks_ &= ~kCollisionExit; }
  virtual void onTriggerEnter(Collider&) { contactHooks_ &= ~kTriggerEnter; }
  virtual void onTriggerStay(Collider&) { contactHooks_ &= ~kTriggerStay; }
  virtual void onTriggerExit(Collider&) { contactHooks_ &= ~kTriggerExit; }
  enum ContactHook : std::uint8_t {
    kCollisionEnter = 1,
    kCollisionStay = 2,
    kCollisionExit = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
  };
  // The contact messages this component may still take (a bit goes once its default hook ran).
  std::uint8_t contactHooks() const { return contactHooks_; }

  // Which per-frame hooks this component still takes part in (the scene's bookkeeping).
  enum Hook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
  std::uint8_t hooksForScene() const { return hooks_; }
  void routineStarted() { ++routineCount_; }
  void routineEnded() { --routineCount_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
  const void* registeredType_ = nullptr;  // the ComponentType this was made from, if any
  std::uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate;
  std::uint8_t contactHooks_ = 0x3f;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableSent_ = false;  // onEnable delivered and not yet matched by onDisable
  bool startQueued_ = false;
  bool started_ = false;
  bool listed_ = false;  // in the scene's update lists since its start, until released
  int routineCount_ = 0;
};

}  // namespace rr
