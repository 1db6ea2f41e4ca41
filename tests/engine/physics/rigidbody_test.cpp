// Rigid body motion: torques and rolling, force modes, the angular speed limit, sleeping, the
// kinematic switch, interpolation and determinism.
#include <cmath>

#include "tests/engine/physics/physics_scene.hpp"

namespace rr::test {
namespace {

// Applies a torque every fixed step, as a steering ball does.
class Torquer : public Component {
 public:
  // A torque lasts for one step, so this value is kept here and handed over again in each
  // fixedUpdate. Zero until the test sets it.
  Vector3 torque{0, 0, 0};
  // The body is looked up on the same object each step and used without a null check, so the
  // object must carry a Rigidbody.
  void fixedUpdate() override { gameObject()->getComponent<Rigidbody>()->addTorque(torque); }
};

using RigidbodyTest = PhysicsScene;

// Both vectors must have length 1, because the test projects onto expectedDirection. That
// direction is the cross product of the torque axis with up: (1,0,0) x (0,1,0) = (0,0,1).
struct RollCase {
  Vector3 torqueAxis;
  Vector3 expectedDirection;
};
class RollTest : public PhysicsScene, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, TorqueRollsTheBallAtRightAnglesToItsAxis) {
  ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  rb->gameObject()->addComponent<Torquer>()->torque = GetParam().torqueAxis * 2.0f;
  steps(10);
  // Measured only after ten steps, so the contact settling and the first push are left out of the
  // distance.
  Vector3 start = rb->position();
  steps(60);
  Vector3 moved = rb->position() - start;
  // Splits the motion into the part along the expected direction and the rest. The sideways part
  // may be at most 5% of the forward part, so a ball that rolled 0.3 m may drift 0.015 m.
  float along = glm::dot(moved, GetParam().expectedDirection);
  EXPECT_GT(along, 0.3f);
  EXPECT_LT(glm::length(moved - along * GetParam().expectedDirection), 0.05f * along);
  // The ball must stay at its resting height: neither climbing off the ground nor sinking into it.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Axes, RollTest,
                         ::testing::Values(RollCase{{1, 0, 0}, {0, 0, 1}}, RollCase{{-1, 0, 0}, {0, 0, -1}},
                                           RollCase{{0, 0, -1}, {1, 0, 0}}, RollCase{{0, 0, 1}, {-1, 0, 0}}));

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool angular;
  float mass;
  float expected;  // speed (m/s or rad/s) after one step of 0.02 s from 10 (N, m/s2, N s, m/s) or 1 (torques)
};
class ForceModeTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesTheVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  Rigidbody* rb = ball({0, 0, 0}, 0.5f, c.mass);  // inertia 0.4 m r^2 = 0.1 m
  rb->setUseGravity(false);
  // Any angular drag would lower the spin, and the second check below needs it unchanged after
  // another step.
  rb->setAngularDrag(0);
  if (c.angular)
    rb->addTorque({0, 0, 1}, c.mode);
  else
    rb->addForce({10, 0, 0}, c.mode);
  steps(1);
  float got = c.angular ? rb->angularVelocity().z : rb->velocity().x;
  EXPECT_NEAR(got, c.expected, 1e-4f) << c.name;
  steps(1);  // forces act in one step only
  EXPECT_NEAR(c.angular ? rb->angularVelocity().z : rb->velocity().x, c.expected, 1e-4f) << c.name;
}

// For a push of 10 on 2 kg: force 10 / 2 x 0.02 = 0.1, acceleration 10 x 0.02 = 0.2, impulse 10 /
// 2 = 5, velocity change 10. For a torque of 1 the inertia 0.2 takes the place of the mass: 1 /
// 0.2 x 0.02 = 0.1 and 1 / 0.2 = 5. The heavy cases show which modes ignore the mass.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"force", ForceMode::Force, false, 2, 0.1f},
                      ForceCase{"acceleration", ForceMode::Acceleration, false, 2, 0.2f},
                      ForceCase{"impulse", ForceMode::Impulse, false, 2, 5},
                      ForceCase{"impulse, heavy", ForceMode::Impulse, false, 50, 0.2f},
                      ForceCase{"velocity change", ForceMode::VelocityChange, false, 2, 10},
                      ForceCase{"velocity change, heavy", ForceMode::VelocityChange, false, 50, 10},
                      ForceCase{"torque", ForceMode::Force, true, 2, 0.1f},
                      ForceCase{"angular acceleration", ForceMode::Acceleration, true, 2, 0.02f},
                      ForceCase{"angular impulse", ForceMode::Impulse, true, 2, 5},
                      ForceCase{"angular velocity change, heavy", ForceMode::VelocityChange, true, 50, 1}));

TEST_F(RigidbodyTest, ForcesAddedBetweenStepsAddUp) {
  Rigidbody* rb = ball({0, 0, 0});
  rb->setUseGravity(false);
  rb->addForce({1, 0, 0}, ForceMode::VelocityChange);
  rb->addForce({2, 0, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
}

class AngularLimitTest : public PhysicsScene, public ::testing::WithParamInterface<float> {};

TEST_P(AngularLimitTest, AngularSpeedNeverExceedsTheLimit) {
  Rigidbody* rb = ball({0, 0, 0});
  rb->setUseGravity(false);
  // A parameter of 0 leaves the limit untouched, so the body's own default is what gets tested.
  if (GetParam() > 0) rb->setMaxAngularVelocity(GetParam());
  float limit = GetParam() > 0 ? GetParam() : Rigidbody::kDefaultMaxAngularVelocity;
  // The vector has length 500, far above the limits set here. Scaled to a limit of 50 it becomes
  // (30, 0, 40), with no Y part yet.
  rb->addTorque({300, 0, 400}, ForceMode::VelocityChange);
  for (int i = 0; i < 5; ++i) {
    steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), limit, 1e-3f * limit);
    // Added after the check, so it acts in the next step; the one from the fifth pass is never
    // stepped. The Y spin it builds up has to push out the X and Z parts while the length stays at
    // the limit.
    rb->addTorque({0, 1000, 0}, ForceMode::Force);
  }
  Vector3 w = rb->angularVelocity();
  EXPECT_GT(std::abs(w.y), 0.5f * limit);  // the limit scales the speed, it does not freeze the axis
}

// 0: the default limit.
INSTANTIATE_TEST_SUITE_P(Limits, AngularLimitTest, ::testing::Values(0.0f, 50.0f, 0.5f));

TEST_F(RigidbodyTest, ASleepingBodyWakesForAForce) {
  ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  // 200 steps are 4 s, time enough for a ball at rest to fall asleep. The assertion stops the test
  // if it has not, since the wake-up checks would then prove nothing.
  steps(200);
  ASSERT_TRUE(rb->isSleeping());
  rb->addForce({50, 0, 0});
  steps(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_GT(rb->velocity().x, 0.5f);
  steps(20);
  // 20 steps are 0.4 s, so even 0.5 m/s, if kept, gives 0.2 m. This shows that the body goes on
  // being simulated after the waking step.
  EXPECT_GT(rb->position().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicSwitchPlacesTheBallWithoutMotion) {
  Rigidbody* rb = ball({0, 10, 0});
  steps(30);
  // 0.6 s of falling gives about -5.9 m/s, so there is real speed for the reset to remove.
  ASSERT_LT(rb->velocity().y, -5);
  // As the level flow resets a ball: stop, make kinematic, place, make dynamic, all in one frame.
  rb->setVelocity({0, 0, 0});
  // The position is set while the body is kinematic. If the jump were taken as a movement within
  // one step, the ball would leave with a huge speed, which the checks below would catch.
  rb->setKinematic(true);
  rb->transform()->setPosition({3, 20, 4});
  rb->setKinematic(false);
  steps(1);
  EXPECT_NEAR(rb->position().x, 3, 1e-4f);
  EXPECT_NEAR(rb->position().z, 4, 1e-4f);
  // One step of gravity lowers the ball by about 9.81 x 0.02 x 0.02 = 0.004 m, hence the tolerance
  // of 0.01.
  EXPECT_NEAR(rb->position().y, 20, 0.01f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndGravity) {
  Rigidbody* rb = ball({0, 5, 0});
  rb->setKinematic(true);
  rb->addForce({100, 0, 0}, ForceMode::VelocityChange);
  steps(20);
  // Compared exactly, since nothing may write to the position at all. A force that got through
  // would have moved the ball 100 x 0.4 = 40 m.
  EXPECT_EQ(rb->position(), Vector3(0, 5, 0));
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsItKeepingItsVelocity) {
  Rigidbody* rb = ball({0, 0, 0});
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  steps(5);
  // Five steps have carried the ball to x = 0.1. The new position replaces that, and the next step
  // adds 1 x 0.02, so x ends at 0.02 and not at 0.12.
  rb->transform()->setPosition({0, 7, 0});
  steps(1);
  EXPECT_NEAR(rb->position().y, 7, 1e-5f);
  EXPECT_NEAR(rb->position().x, kStep, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

class InterpolationTest : public PhysicsScene,
                          public ::testing::WithParamInterface<RigidbodyInterpolation> {};

TEST_P(InterpolationTest, TransformShowsThePoseBetweenTheTwoLastSteps) {
  Rigidbody* rb = ball({0, 100, 0});
  rb->setInterpolation(GetParam());
  // No time counted from zero equals -1, so the first frame counts as a new step.
  double lastFixed = -1;
  float previous = 100, current = 100;
  int between = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine.tick(1.0 / 60);  // frames shorter than the step: some frames run none
    // A frame of 1/60 s is shorter than a step of 0.02 s, so at most one step runs per frame and
    // previous and current stay neighbours.
    if (engine.time().fixedTime != lastFixed) {
      lastFixed = engine.time().fixedTime;
      previous = current;
      current = rb->position().y;
    }
    float shown = rb->transform()->position().y;
    // The ball only falls, so the older pose is the upper bound and the newer one the lower.
    EXPECT_LE(shown, previous + 1e-4f);
    EXPECT_GE(shown, current - 1e-4f);
    between += std::abs(shown - current) > 1e-4f;
  }
  // Without interpolation the transform must equal the body's pose in all 60 frames; with it, more
  // than ten frames must show something in between.
  if (GetParam() == RigidbodyInterpolation::Interpolate)
    EXPECT_GT(between, 10);
  else
    EXPECT_EQ(between, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, InterpolationTest,
                         ::testing::Values(RigidbodyInterpolation::None,
                                           RigidbodyInterpolation::Interpolate));

TEST_F(RigidbodyTest, AnInterpolatedBodyPlacedByGameCodeShowsWhereItWasPut) {
  Rigidbody* rb = ball({0, 100, 0});
  rb->setInterpolation(RigidbodyInterpolation::Interpolate);
  // A third of a second of falling gives the ball a speed before it is moved, about 3.3 m/s.
  engine.runFrames(20, 1.0 / 60);
  rb->transform()->setPosition({5, 50, 0});
  engine.tick(1.0 / 60);
  // Placed outside the frame: the next frame simulates from there.
  EXPECT_NEAR(rb->position().x, 5, 1e-5f);
  EXPECT_LT(rb->position().y, 50.001f);
  // The speed is kept, so one step lowers the ball by about 0.07 m. Blending with the old pose
  // near y = 100 would land far outside this range.
  EXPECT_GT(rb->position().y, 49.9f);
}

// Builds the same rolling scene with a moving obstacle and reports where the ball ends.
Vector3 runScene() {
  // Each run has its own engine. The position is returned by value, so it outlives the engine and
  // the body.
  Engine engine;
  registerPhysicsTypes();
  GameObject* floor = GameObject::create("Ground");
  floor->transform()->setPosition({0, -0.5f, 0});
  floor->addComponent<BoxCollider>()->setSize({20, 1, 40});
  GameObject* go = GameObject::create("Ball");
  go->transform()->setPosition({0.3f, 2, 0});
  go->addComponent<SphereCollider>();
  auto* rb = go->addComponent<Rigidbody>();
  go->addComponent<Torquer>()->torque = {3, 0, 0.5f};
  GameObject* cube = GameObject::create("Cube");
  cube->addComponent<BoxCollider>();
  for (int frame = 0; frame < 240; ++frame) {
    // The cube follows engine time and not the clock of the machine, so both runs see the same
    // path: x swings between -1 and 1 across the ball's way at z = 3.
    float t = static_cast<float>(engine.time().time);
    cube->transform()->setPosition({std::sin(2 * t), 0.5f, 3});
    engine.tick(1.0 / 60);
  }
  return rb->position();
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameMotion) {
  log::setConsoleEnabled(false);
  Vector3 first = runScene();
  Vector3 second = runScene();
  // Exact equality: a difference in the last bit already counts. Both runs share one process, so
  // state left over from the first would show up too. EXPECT is used so that the console is
  // switched on again even after a failure.
  EXPECT_EQ(first, second);
  EXPECT_GT(first.z, 1);  // it did roll
  log::setConsoleEnabled(true);
}

TEST_F(RigidbodyTest, InvalidValuesAreRefusedWithTheObjectNamed) {
  Rigidbody* rb = ball({0, 0, 0});
  // NaN needs its own case because it compares false with everything, so a plain "mass <= 0" test
  // lets it through.
  for (float mass : {0.0f, -1.0f, NAN}) {
    try {
      rb->setMass(mass);
      ADD_FAILURE() << "mass " << mass << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'Ball'"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(rb->addForce({NAN, 0, 0}), std::invalid_argument);
  EXPECT_THROW(rb->setVelocity({0, INFINITY, 0}), std::invalid_argument);
  // The refused values must have left no trace: one stored NaN or infinity would spread into the
  // position within these steps.
  steps(2);
  EXPECT_TRUE(std::isfinite(rb->position().y));
}

TEST_F(RigidbodyTest, InertiaOfACompoundCountsEveryPart) {
  GameObject* go = GameObject::create("Dumbbell");
  // The body is added before any collider exists, so its inertia has to take in parts that arrive
  // later on child objects.
  auto* rb = go->addComponent<Rigidbody>();
  rb->setMass(2);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::create("End", go->transform());
    end->transform()->setLocalPosition({x, 0, 0});
    end->addComponent<SphereCollider>()->setRadius(0.25f);
  }
  // Two 1 kg spheres 1 m off the axis: 2 x (0.4 x 1 x 0.0625 + 1 x 1) about Y and Z.
  Vector3 inertia = rb->inertiaTensor();
  // The offsets lie along X and so add nothing about X: 2 x 0.025 = 0.05. About Y and Z the result
  // is 2 x 1.025 = 2.05.
  EXPECT_NEAR(inertia.x, 2 * 0.4f * 0.0625f, 1e-4f);
  EXPECT_NEAR(inertia.y, 2 * (0.4f * 0.0625f + 1), 1e-4f);
  EXPECT_NEAR(inertia.z, inertia.y, 1e-4f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass()), 0, 1e-5f);
}

}  // namespace
}  // namespace rr::test
