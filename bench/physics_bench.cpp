// Cost of the benchmark course through the engine against the same world stepped through Bullet
// directly. Each iteration builds a fresh course (not timed) and runs the 2500 fixed steps of 0.02 s
// that `railroller bench course --frames 3000` runs: the ball rolls, is pushed off by the first cube
// and falls. The raw twin is built so that its ball follows the engine's bit for bit (the ball_*
// counters show it, and BM_CourseBulletStep fails if it stops doing so): both do the same Bullet work,
// and the difference is what the engine layer adds (syncing transforms, forces, writing poses back,
// contact messages). The twin reads the touching pairs after each step as the engine does (its
// messages go to no receiver in this scene), so both sides pay for the contacts the game needs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bench_course.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

constexpr int kSteps = 2500;
constexpr double kStep = 0.02;
constexpr float kStepF = static_cast<float>(kStep);

struct BallPosition {
  float x = 0, y = 0, z = 0;
  bool operator==(const BallPosition&) const = default;
};

void report(benchmark::State& state, const BallPosition& ball) {
  // Time per fixed step, so that every variant reads the same way.
  state.counters["per_step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["ball_x"] = ball.x;
  state.counters["ball_y"] = ball.y;
  state.counters["ball_z"] = ball.z;
}

BallPosition positionOf(const rr::Rigidbody& ball) {
  rr::Vector3 p = ball.position();
  return {p.x, p.y, p.z};
}

// A fresh engine with the course; the previous one is gone first (one engine is current at a time).
struct EngineCourse {
  explicit EngineCourse(std::unique_ptr<rr::Engine>& slot) {
    slot.reset();
    slot = std::make_unique<rr::Engine>();
    engine = slot.get();
    ball = rr::app::buildBenchCourse(*engine);
    engine->system<rr::PhysicsWorld>().syncTransforms();
  }
  rr::Engine* engine;
  rr::Rigidbody* ball;
};

[[gnu::noinline]] void runFrames(rr::Engine& engine, int frames, double frameDelta) {
  for (int i = 0; i < frames; ++i) engine.tick(frameDelta);
}

void engineCourse(benchmark::State& state, int frames, double frameDelta) {
  rr::log::setConsoleEnabled(false);
  std::unique_ptr<rr::Engine> slot;
  BallPosition ball;
  for (auto _ : state) {
    state.PauseTiming();
    EngineCourse course(slot);
    state.ResumeTiming();
    runFrames(*course.engine, frames, frameDelta);
    state.PauseTiming();
    ball = positionOf(*course.ball);
    state.ResumeTiming();
  }
  slot.reset();
  rr::log::setConsoleEnabled(true);
  report(state, ball);
}

// Engine frames of exactly one fixed step each: the whole frame loop around the physics step.
void BM_CourseEngineStep(benchmark::State& state) { engineCourse(state, kSteps, kStep); }
BENCHMARK(BM_CourseEngineStep)->Unit(benchmark::kMillisecond);

// Frames of 1/60 s, as `railroller bench course` runs them (some frames have no step).
void BM_CourseEngineFrame(benchmark::State& state) { engineCourse(state, kSteps * 6 / 5, 1.0 / 60.0); }
BENCHMARK(BM_CourseEngineFrame)->Unit(benchmark::kMillisecond);

// Only the physics world steps; the loop moves the cubes and adds the torque as the scene's
// components do: the engine layer's cost over raw Bullet without the frame loop around it.
class WorldCourse {
 public:
  explicit WorldCourse(std::unique_ptr<rr::Engine>& slot) : course_(slot) {
    world_ = &course_.engine->system<rr::PhysicsWorld>();
    for (int k = 0; k < 20; ++k)
      cubes_.push_back(rr::GameObject::find("Cube" + std::to_string(k))->transform());
  }
  [[gnu::noinline]] void run(int steps) {
    for (int i = 0; i < steps; ++i) {
      time_ += kStep;
      auto t = static_cast<float>(time_);
      for (std::size_t k = 0; k < cubes_.size(); ++k)
        cubes_[k]->setPosition(
            {1.5f * std::sin(2 * t + static_cast<float>(k)), 0.75f, 15.0f + 28.0f * static_cast<float>(k)});
      course_.ball->addTorque({30, 0, 0});
      world_->onFixedStep(kStepF);
    }
  }
  BallPosition ball() const { return positionOf(*course_.ball); }

 private:
  EngineCourse course_;
  rr::PhysicsWorld* world_;
  std::vector<rr::Transform*> cubes_;
  double time_ = 0;
};

void BM_CourseWorldStep(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  std::unique_ptr<rr::Engine> slot;
  std::unique_ptr<WorldCourse> course;
  BallPosition ball;
  for (auto _ : state) {
    state.PauseTiming();
    course.reset();
    course = std::make_unique<WorldCourse>(slot);
    state.ResumeTiming();
    course->run(kSteps);
    state.PauseTiming();
    ball = course->ball();
    state.ResumeTiming();
  }
  course.reset();
  slot.reset();
  rr::log::setConsoleEnabled(true);
  report(state, ball);
}
BENCHMARK(BM_CourseWorldStep)->Unit(benchmark::kMillisecond);

// The same course built and stepped with Bullet alone, set up as the engine sets its world up.
class RawCourse {
 public:
  RawCourse() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    broadphase_.setVelocityPrediction(0.5f);  // as the engine's broadphase looks ahead
    // The engine averages the materials of two touching bodies. These are Bullet globals: set here
    // too, so that the twin does not depend on an engine having been built before it.
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
      return (a->getFriction() + b->getFriction()) * 0.5f;
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
      return (a->getRestitution() + b->getRestitution()) * 0.5f;
    };
    // In the engine's order: rigid bodies first, then the other colliders as they were registered.
    ball_ = add(std::make_unique<btSphereShape>(0.5f), 10, {0, 1, 0});
    ball_->setSleepingThresholds(0.1f, 0.1f);
    // Angular drag 0.05 per second, as the engine converts it for a 0.02 s step.
    ball_->setDamping(0, 1 - std::pow(1 + 0.05f * kStepF, -1 / kStepF));
    for (int p = 0; p < 3; ++p)
      for (int t = 0; t < 100; ++t)
        add(std::make_unique<btBoxShape>(btVector3(2, 0.25f, 1)), 0,
            {0, 0, 200.0f * static_cast<float>(p) + 2.0f * static_cast<float>(t)});
    for (int k = 0; k < 20; ++k)
      cubes_.push_back(
          add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 0,
              {1.5f * std::sin(static_cast<float>(k)), 0.75f, 15.0f + 28.0f * static_cast<float>(k)}));
  }
  ~RawCourse() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  [[gnu::noinline]] void run(int steps) {
    for (int i = 0; i < steps; ++i) step();
  }
  // Steps of each touching pair: entered or stayed.
  std::size_t touches() const { return enters_ + stays_; }
  BallPosition ball() const {
    const btVector3& p = ball_->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
  }

 private:
  void step() {
    time_ += kStep;
    auto t = static_cast<float>(time_);
    for (std::size_t k = 0; k < cubes_.size(); ++k) {
      btRigidBody& cube = *cubes_[k];
      if (cube.isStaticObject()) {
        // Like a collider-only object that code moves: static until its first move, then
        // kinematic (Bullet steps kinematic bodies only when they join the world as such).
        cube.setCollisionFlags((cube.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        cube.forceActivationState(DISABLE_DEACTIVATION);
        world_.removeRigidBody(&cube);
        world_.addRigidBody(&cube);
      }
      btTransform place = cube.getWorldTransform();
      place.getOrigin().setX(1.5f * std::sin(2 * t + static_cast<float>(k)));
      cube.setWorldTransform(place);
    }
    // The engine adds the forces of a step as a change of velocity before it, and clamps the
    // angular speed before and after it.
    ball_->setAngularVelocity(ball_->getAngularVelocity() +
                              ball_->getInvInertiaTensorWorld() * btVector3(30 * kStepF, 0, 0));
    clampAngular();
    world_.stepSimulation(kStepF, 0, kStepF);
    clampAngular();
    readContacts();
  }

  // The engine tracks the touching pairs after each step for its contact messages (the game needs
  // them); the twin reads Bullet's manifolds as a program of its own would for the same events: the
  // touching points of each pair with their impulse, the pairs diffed against the last step's into
  // enters, stays and exits.
  void readContacts() {
    pairs_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      auto a = reinterpret_cast<std::uintptr_t>(m->getBody0());
      auto b = reinterpret_cast<std::uintptr_t>(m->getBody1());
      Pair pair{std::min(a, b), std::max(a, b), btVector3(0, 0, 0), 0};
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > 0.01f) continue;
        pair.impulse += pt.m_normalWorldOnB * pt.getAppliedImpulse();
        points_.push_back((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        ++pair.points;
      }
      if (pair.points > 0) pairs_.push_back(pair);
    }
    std::sort(pairs_.begin(), pairs_.end());
    std::size_t before = 0;
    for (const Pair& pair : pairs_) {
      while (before < previous_.size() && previous_[before] < pair) {
        ++exits_;
        ++before;
      }
      if (before < previous_.size() && !(pair < previous_[before])) {
        ++stays_;
        ++before;
      } else {
        ++enters_;
      }
    }
    exits_ += previous_.size() - before;
    previous_.swap(pairs_);
    points_.clear();
  }

  void clampAngular() {
    btVector3 w = ball_->getAngularVelocity();
    float length2 = w.length2();
    if (length2 > 49) ball_->setAngularVelocity(w * (7 / std::sqrt(length2)));
  }

  btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      shape->calculateLocalInertia(1, inertia);  // per kilogram, as the engine keeps it
      inertia *= mass;
    }
    // Set explicitly as the engine does (the default value, but setting it rounds the box's inner
    // extents the same way).
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) shape->setMargin(0.04f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    shapes_.push_back(std::move(shape));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  struct Pair {
    std::uintptr_t a, b;
    btVector3 impulse;
    int points;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  std::vector<Pair> pairs_, previous_;
  std::vector<btVector3> points_;
  std::size_t enters_ = 0, stays_ = 0, exits_ = 0;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> cubes_;
  btRigidBody* ball_ = nullptr;
  double time_ = 0;
};

// Where the engine leaves the ball after the course, to check that the twin does the same work.
BallPosition engineBallAfterCourse() {
  rr::log::setConsoleEnabled(false);
  std::unique_ptr<rr::Engine> slot;
  WorldCourse course(slot);
  course.run(kSteps);
  rr::log::setConsoleEnabled(true);
  return course.ball();
}

void BM_CourseBulletStep(benchmark::State& state) {
  std::unique_ptr<RawCourse> course;
  BallPosition ball;
  std::size_t touches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    course.reset();
    course = std::make_unique<RawCourse>();
    state.ResumeTiming();
    course->run(kSteps);
    state.PauseTiming();
    ball = course->ball();
    touches = course->touches();
    state.ResumeTiming();
  }
  report(state, ball);
  state.counters["touches"] = static_cast<double>(touches);
  if (ball != engineBallAfterCourse())
    state.SkipWithError("the raw twin no longer follows the engine's ball: the comparison is void");
}
BENCHMARK(BM_CourseBulletStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
