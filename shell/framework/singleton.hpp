// The singleton bases every manager of the game uses.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/fsm/procedure.hpp"

namespace singleton_detail {
// "Namespace::Type" as written in the code, and the name after the last "::".
template <class T>
std::string fullTypeName() {
  return rr::fsm::typeName(typeid(T));
}
template <class T>
std::string shortTypeName() {
  std::string full = fullTypeName<T>();
  std::size_t at = full.rfind("::");
  return at == std::string::npos ? full : full.substr(at + 2);
}
}  // namespace singleton_detail

// A scene component with one instance: the first access finds one in the scene or creates an
// object named after the class. A second copy destroys its own object at creation.
// Subclasses that override awake() call this base version first.
template <class T>
class SingletonMono : public rr::Component {
 public:
  static T* Instance() {
    if (T* existing = instance_.get()) return existing;
    if (T* found = rr::Engine::current().scene().template findObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    rr::GameObject* go = rr::GameObject::create(singleton_detail::shortTypeName<T>());
    return go->addComponent<T>();  // registers itself in awake
  }
  static bool HasInstance() { return instance_.get() != nullptr; }

  void awake() override { registerInstance(); }

 protected:
  // False for a second copy, which destroys its own object.
  bool registerInstance() {
    T* self = static_cast<T*>(this);
    if (T* existing = instance_.get(); existing && existing != self) {
      rr::destroy(gameObject());
      return false;
    }
    instance_ = self;
    return true;
  }
  static inline rr::Ref<T> instance_;
};

// The same contract as SingletonMono.
template <class T>
class StageSingleton : public SingletonMono<T> {};

// As StageSingleton, and its object survives scene reloads.
template <class T>
class StageSingleton_DontDestory : public SingletonMono<T> {
 public:
  void awake() override {
    rr::dontDestroyOnLoad(this->gameObject());
    SingletonMono<T>::awake();
  }
};

// Created on first access on an object of its own, named after the full class name, that survives
// scene reloads.
template <class T>
class SingletonAutoMono : public SingletonMono<T> {
 public:
  static T* GetInstance() {
    if (T* existing = SingletonMono<T>::instance_.get()) return existing;
    rr::GameObject* go = rr::GameObject::create(singleton_detail::fullTypeName<T>());
    rr::dontDestroyOnLoad(go);
    return go->addComponent<T>();
  }
};

// A plain object created on first access under a per-type lock.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    T* p = instance_.load(std::memory_order_acquire);
    if (p) return *p;
    std::lock_guard lock(mutex_);
    p = instance_.load(std::memory_order_relaxed);
    if (!p) {
      owner_ = std::make_unique<T>();
      p = owner_.get();
      instance_.store(p, std::memory_order_release);
    }
    return *p;
  }

 private:
  static inline std::mutex mutex_;
  static inline std::atomic<T*> instance_{nullptr};
  static inline std::unique_ptr<T> owner_;
};

// A plain object created on first access, without a lock.
template <class T>
class BaseManager {
 public:
  static T& Instance() {
    if (!owner_) owner_ = std::make_unique<T>();
    return *owner_;
  }
  static void ResetInstance() { owner_ = std::make_unique<T>(); }

 private:
  static inline std::unique_ptr<T> owner_;
};
