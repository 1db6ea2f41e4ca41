// Building blocks of the physics tests: an engine with fixed-step frames, bodies, and a component
// that records the messages it gets.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rr::test {

inline constexpr double kStep = 0.02;

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    registerPhysicsTypes();
    log::setConsoleEnabled(false);
  }
  ~PhysicsScene() override { log::setConsoleEnabled(true); }

  // One frame per fixed step, so each frame runs exactly one physics step.
  void steps(int n) { engine.runFrames(n, kStep); }
  PhysicsWorld& world() { return engine.system<PhysicsWorld>(); }

  GameObject* box(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::create(name);
    go->transform()->setPosition(position);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
  }
  // A 20 x 1 x 20 m floor whose top is at y = 0.
  GameObject* ground() { return box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }

  Rigidbody* ball(const Vector3& position, float radius = 0.5f, float mass = 1) {
    GameObject* go = GameObject::create("Ball");
    go->transform()->setPosition(position);
    go->addComponent<SphereCollider>()->setRadius(radius);
    auto* rb = go->addComponent<Rigidbody>();
    rb->setMass(mass);
    return rb;
  }

  Engine engine;
};

// Records every physics message with the name of the other object.
class Recorder : public Component {
 public:
  struct Event {
    std::string what;
    std::string other;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0, 0, 0};
    Collider* otherCollider = nullptr;
    Rigidbody* otherRigidbody = nullptr;
  };
  std::vector<Event> events;
  // Runs after recording; tests use it to act from inside a callback.
  std::function<void(Recorder&, const std::string&)> then;

  int count(const std::string& what) const {
    int n = 0;
    for (const Event& e : events) n += e.what == what;
    return n;
  }
  std::vector<std::string> sequence() const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (out.empty() || out.back() != e.what) out.push_back(e.what);
    return out;
  }

  void onCollisionEnter(const Collision& c) override { record("collisionEnter", c); }
  void onCollisionStay(const Collision& c) override { record("collisionStay", c); }
  void onCollisionExit(const Collision& c) override { record("collisionExit", c); }
  void onTriggerEnter(Collider& c) override { record("triggerEnter", c); }
  void onTriggerStay(Collider& c) override { record("triggerStay", c); }
  void onTriggerExit(Collider& c) override { record("triggerExit", c); }

 private:
  void record(const std::string& what, const Collision& c) {
    events.push_back({what, c.gameObject->name(), c.contacts, c.relativeVelocity, c.collider, c.rigidbody});
    if (then) then(*this, what);
  }
  void record(const std::string& what, Collider& other) {
    events.push_back({what, other.gameObject()->name(), {}, {0, 0, 0}, &other, other.attachedRigidbody()});
    if (then) then(*this, what);
  }
};

}  // namespace rr::test
