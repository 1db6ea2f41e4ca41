// Particles on fixed frames: bursts, continuous rates, lifetime, gravity, looping, stop and clear.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/register_render_types.hpp"

namespace rr {
namespace {

// Counts and tracks particles while the engine runs a set number of 1/60 s frames, so that
// emission and ageing can be worked out by hand. Tests get a stopped system from make, adjust its
// fields, call play or another trigger, and let engine.runFrames advance the simulation. The
// engine belongs to the fixture, so a test that builds several systems destroys each one before
// the next.
class ParticleTest : public ::testing::Test {
 protected:
  // Leaves the system stopped and empty, so nothing is emitted until a test asks for it. Equal
  // ends of a range fix the value: lifetimes are exactly 0.5 s. Tests may override fields
  // afterwards, but before play.
  ParticleSystem* make(bool looping, float rate, std::vector<ParticleBurst> bursts) {
    GameObject* go = GameObject::create("Effect");
    ParticleSystem* p = go->addComponent<ParticleSystem>();
    p->stop(false, true);
    p->looping = looping;
    p->rateOverTime = rate;
    p->bursts = std::move(bursts);
    p->duration = 1;
    p->startLifetime = {0.5f, 0.5f};
    p->startSpeed = {0, 0};
    p->seed = 7;
    return p;
  }
  Engine engine;
};

TEST_F(ParticleTest, BurstShowsAtOnceAndDiesAfterItsLifetime) {
  ParticleSystem* p = make(false, 0, {{0, 30}});
  p->play();
  // The burst at time 0 is emitted inside play, before a frame has run.
  EXPECT_EQ(p->particleCount(), 30);
  EXPECT_TRUE(p->isPlaying());
  engine.runFrames(29);  // 0.483 s
  EXPECT_EQ(p->particleCount(), 30);
  // The 30th frame brings the age to 30/60 = 0.5 s, the whole lifetime.
  engine.runFrames(1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());  // its one-second cycle is not over
  // 61 frames in all, 1.017 s, so the one-second cycle has ended.
  engine.runFrames(31);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, ContinuousRateAndTimedBursts) {
  struct Case {
    bool looping;
    float rate;
    std::vector<ParticleBurst> bursts;
    int frames;
    int emitted;
  };
  const Case cases[] = {
      {true, 60, {}, 30, 30},             // one a frame
      {true, 0, {{0.25f, 5}}, 90, 10},    // a burst a cycle: at 0.25 s and 1.25 s
      {false, 10, {{0.5f, 4}}, 120, 14},  // one cycle only
  };
  for (const Case& c : cases) {
    ParticleSystem* p = make(c.looping, c.rate, c.bursts);
    // Far longer than the runs, so no particle dies and the count equals the number emitted. The
    // last case gets 10 from its rate and 4 from its burst.
    p->startLifetime = {100, 100};
    p->play();
    engine.runFrames(c.frames);
    EXPECT_EQ(p->particleCount(), c.emitted) << "rate " << c.rate << " frames " << c.frames;
    destroyImmediate(p->gameObject());
  }
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticles) {
  ParticleSystem* p = make(false, 0, {{0, 1}});
  p->shape = ParticleSystem::Shape::Point;  // straight along the object's forward
  p->startSpeed = {2, 2};
  p->gravityModifier = 1;
  p->startLifetime = {5, 5};
  p->transform()->setPosition({1, 10, 0});
  p->play();
  engine.runFrames(60);
  ASSERT_EQ(p->particleCount(), 1);
  Vector3 pos = p->particles()[0].position;
  EXPECT_NEAR(pos.x, 1, 1e-4f);
  EXPECT_NEAR(pos.z, 2, 1e-3f);
  // Summing 60 steps of 1/60 s misses the exact fall by g/120, which fits the tolerance for a g
  // below 12.
  EXPECT_NEAR(pos.y, 10 - 0.5f * ParticleSystem::kGravity, 0.1f);  // explicit steps land close to ½gt²
}

TEST_F(ParticleTest, StopLetsParticlesPlayOutAndClearRemovesThem) {
  ParticleSystem* p = make(true, 60, {});
  p->startLifetime = {1, 1};
  p->play();
  engine.runFrames(20);
  p->stop();
  int alive = p->particleCount();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isAlive());
  // The oldest particle is then about 30 frames old, 0.5 s of its 1 s.
  engine.runFrames(10);
  EXPECT_EQ(p->particleCount(), alive);  // none added, none old enough to die yet
  p->play();
  p->stop(true, true);
  EXPECT_EQ(p->particleCount(), 0);
}

// A stopped system without particles is skipped each frame; every way out of that state must still
// reach the simulation from the next frame on.
TEST_F(ParticleTest, AnIdleSystemWakesOnPlayEmitAndDelayedStart) {
  struct Case {
    const char* name;
    void (*wake)(ParticleSystem&);
    int countAfterTwoFrames;
  };
  const Case cases[] = {
      {"play, rate only", [](ParticleSystem& p) { p.play(); }, 2},
      {"emit while stopped", [](ParticleSystem& p) { p.emit(4); }, 4},
      {"play after a start delay",
       [](ParticleSystem& p) {
         // The delay uses up the first of the two frames; the second emits the burst of 3 and one
         // particle from the rate of 60, which makes 4.
         p.startDelay = 1.0f / 60;
         p.bursts = {{0, 3}};
         p.play();
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* p = make(true, 60, {});
    p->gravityModifier = 1;
    engine.runFrames(3);  // idle frames
    ASSERT_FALSE(p->isAlive());
    c.wake(*p);
    engine.runFrames(2);
    EXPECT_EQ(p->particleCount(), c.countAfterTwoFrames);
    ASSERT_FALSE(p->particles().empty());
    EXPECT_GT(p->particles().front().age, 0.0f);         // aged by the frames after waking
    EXPECT_LT(p->particles().front().velocity.y, 0.0f);  // and pulled by gravity
    destroyImmediate(p->gameObject());
  }
}

TEST_F(ParticleTest, ChildrenPlayWithTheirParentAndMaxParticlesCaps) {
  ParticleSystem* parent = make(false, 0, {{0, 5}});
  GameObject* child = GameObject::create("Sparks", parent->transform());
  ParticleSystem* c = child->addComponent<ParticleSystem>();
  c->stop(false, true);
  c->bursts = {{0, 50}};
  c->maxParticles = 8;
  c->rateOverTime = 0;
  // No frame runs in this test: play alone must reach the child, whose burst of 50 is cut to 8.
  parent->play();
  EXPECT_EQ(parent->particleCount(), 5);
  EXPECT_EQ(c->particleCount(), 8);
  // The first argument says whether children stop too, the second whether live particles are
  // removed, so the child keeps its 8.
  parent->stop(false, true);
  EXPECT_EQ(c->particleCount(), 8);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  // Both runs take seed 7 from make, so the random directions and speeds must repeat exactly.
  auto positions = [&] {
    ParticleSystem* p = make(false, 0, {{0, 10}});
    p->shape = ParticleSystem::Shape::Sphere;
    p->startSpeed = {1, 3};
    p->play();
    engine.runFrames(5);
    std::vector<Vector3> out;
    for (const Particle& q : p->particles()) out.push_back(q.position);
    destroyImmediate(p->gameObject());
    return out;
  };
  EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace rr
