// Cost of the benchmark course: one fixed step through the engine (objects, components, contact
// messages) against the same world stepped through Bullet directly, and a 1/60 s engine frame.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/bench_course.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

constexpr float kStep = 0.02f;

void engineCourse(benchmark::State& state, double frameDelta) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  rr::app::buildBenchCourse(engine);
  engine.runFrames(30, frameDelta);
  for (auto _ : state) engine.tick(frameDelta);
  rr::log::setConsoleEnabled(true);
}

// One engine frame of exactly one fixed step: the unit to compare with one raw Bullet step.
void BM_CourseEngineStep(benchmark::State& state) { engineCourse(state, kStep); }
BENCHMARK(BM_CourseEngineStep);

// A 1/60 s frame, as `railroller bench course` runs them (some frames have no step).
void BM_CourseEngineFrame(benchmark::State& state) { engineCourse(state, 1.0 / 60.0); }
BENCHMARK(BM_CourseEngineFrame);

// The physics world's own step, the cubes moved and the torque added by the loop itself: the
// engine layer's cost over raw Bullet without the frame loop and components around it.
void BM_CourseWorldStep(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  rr::Rigidbody* ball = rr::app::buildBenchCourse(engine);
  std::vector<rr::Transform*> cubes;
  for (int k = 0; k < 20; ++k) {
    cubes.push_back(rr::GameObject::find("Cube" + std::to_string(k))->transform());
  }
  // Only the world steps from here on: the scene's own components are switched off.
  for (rr::Transform* cube : cubes)
    for (rr::Component* c : cube->gameObject()->getComponents<rr::Component>())
      if (!dynamic_cast<rr::Collider*>(c)) c->setEnabled(false);
  for (rr::Component* c : ball->gameObject()->getComponents<rr::Component>())
    if (!dynamic_cast<rr::Collider*>(c) && c != ball) c->setEnabled(false);
  rr::PhysicsWorld& world = engine.system<rr::PhysicsWorld>();
  float time = 0;
  auto step = [&] {
    time += kStep;
    for (std::size_t k = 0; k < cubes.size(); ++k) {
      rr::Vector3 p = cubes[k]->position();
      cubes[k]->setPosition({1.5f * std::sin(2 * time + static_cast<float>(k)), p.y, p.z});
    }
    ball->addTorque({30, 0, 0});
    world.onFixedStep(kStep);
  };
  for (int i = 0; i < 30; ++i) step();
  for (auto _ : state) step();
  rr::log::setConsoleEnabled(true);
}
BENCHMARK(BM_CourseWorldStep);

// The same course built and stepped with Bullet alone, with the settings the engine uses.
class RawCourse {
 public:
  RawCourse() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (int p = 0; p < 3; ++p)
      for (int t = 0; t < 100; ++t)
        add(std::make_unique<btBoxShape>(btVector3(2, 0.25f, 1)), 0,
            {0, 0, 200.0f * static_cast<float>(p) + 2.0f * static_cast<float>(t)});
    for (int k = 0; k < 20; ++k) {
      btRigidBody* cube =
          add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 0,
              {1.5f * std::sin(static_cast<float>(k)), 0.75f, 15.0f + 28.0f * static_cast<float>(k)}, true);
      cubes_.push_back(cube);
    }
    ball_ = add(std::make_unique<btSphereShape>(0.5f), 10, {0, 1, 0});
    ball_->setSleepingThresholds(0.1f, 0.1f);
    // Angular drag 0.05 per second, as the engine converts it for a 0.02 s step.
    ball_->setDamping(0, 1 - std::pow(1 + 0.05f * kStep, -1 / kStep));
  }
  ~RawCourse() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  void step() {
    time_ += kStep;
    for (std::size_t k = 0; k < cubes_.size(); ++k) {
      btTransform t = cubes_[k]->getWorldTransform();
      t.getOrigin().setX(1.5f * std::sin(2 * time_ + static_cast<float>(k)));
      cubes_[k]->setWorldTransform(t);
    }
    ball_->applyTorque(btVector3(30, 0, 0));
    world_.stepSimulation(kStep, 0, kStep);
    btVector3 w = ball_->getAngularVelocity();
    if (w.length2() > 49) ball_->setAngularVelocity(w * (7 / w.length()));
  }

 private:
  btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at,
                   bool kinematic = false) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    shapes_.push_back(std::move(shape));
    if (kinematic) {
      // Flagged before it joins the world, so that Bullet steps it as a moving body.
      btRigidBody& body = *bodies_.back();
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
    }
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> cubes_;
  btRigidBody* ball_ = nullptr;
  float time_ = 0;
};

void BM_CourseBulletStep(benchmark::State& state) {
  RawCourse course;
  for (int i = 0; i < 30; ++i) course.step();
  for (auto _ : state) course.step();
}
BENCHMARK(BM_CourseBulletStep);

}  // namespace

BENCHMARK_MAIN();
