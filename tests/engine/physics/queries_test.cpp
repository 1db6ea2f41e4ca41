// Ray casts, layer and pair collision switches, triangle mesh colliders, and reading components
// from templates.
#include <cmath>
#include <functional>

#include "engine/assets/template.hpp"
#include "engine/core/layer_mask.hpp"
#include "tests/engine/physics/physics_scene.hpp"

namespace rr::test {
namespace {

// The rays of these tests run over a small layout. The ground's top is at y = 0; the wall, 0.5 m
// deep and centred at z = 5, shows its near face at z = 4.75; the coin is a trigger sphere at z =
// -5. Rays along Z at y = 1 pass over the ground without touching it, so a ray that skips the wall
// or the coin hits nothing at all.
class QueryTest : public PhysicsScene {
 protected:
  void SetUp() override {
    // The number matters as well as the name: "wall masked out" clears bit 8 of its mask, the
    // layer the wall is put on below.
    LayerMask::defineLayer(8, "Walls");
    ground();
    GameObject* wall = box("Wall", {0, 1, 5}, {2, 2, 0.5f});
    wall->setLayer(8);
    GameObject* coin = GameObject::create("Coin");
    coin->transform()->setPosition({0, 1, -5});
    coin->addComponent<SphereCollider>()->setTrigger(true);
  }
};

// One ray and the answer expected of it. When hit is nullptr the test returns before it reads
// point and normal, so those rows leave them empty.
struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  std::uint32_t mask;
  TriggerQuery triggers;
  const char* hit;  // nullptr: no hit
  Vector3 point, normal;
};
class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

// Casts straight after SetUp without a step, so the colliders must be visible to rays as soon as
// they exist.
TEST_P(RaycastTest, ReturnsTheFirstHit) {
  const RayCase& c = GetParam();
  auto hit = world().raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
  if (!c.hit) {
    // The streamed text is evaluated only when the expectation fails, which means there is a hit
    // to read; on a correct miss the empty optional is not dereferenced.
    EXPECT_FALSE(hit.has_value()) << c.name << " hit " << hit->collider->gameObject()->name();
    return;
  }
  // ASSERT rather than EXPECT: the lines below dereference the hit, so the test has to stop here
  // without one.
  ASSERT_TRUE(hit.has_value()) << c.name;
  EXPECT_EQ(hit->gameObject()->name(), c.hit) << c.name;
  EXPECT_NEAR(glm::distance(hit->point, c.point), 0, 1e-3f) << c.name;
  EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0, 1e-3f) << c.name;
  // Distance is in metres, not in multiples of the direction given. "unnormalised" passes a
  // direction of length 3 from y = 5 and must still report 5, not 5 / 3.
  EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 1e-3f) << c.name;
}

constexpr float kFar = PhysicsWorld::kInfinity;
// The rows come in pairs that differ in one setting. "too short" is "down" with a reach of 3 m
// from a height of 5 m; "wall masked out" and "trigger ignored" repeat the ray before them with
// the target filtered out. A zero direction has to give no hit rather than an error or a NaN.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"down",
                {0, 5, 0},
                {0, -1, 0},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Collide,
                "Ground",
                {0, 0, 0},
                {0, 1, 0}},
        RayCase{"unnormalised",
                {2, 5, 1},
                {0, -3, 0},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Collide,
                "Ground",
                {2, 0, 1},
                {0, 1, 0}},
        RayCase{
            "too short", {0, 5, 0}, {0, -1, 0}, 3, LayerMask::kAll, TriggerQuery::Collide, nullptr, {}, {}},
        RayCase{"wall first",
                {0, 1, 0},
                {0, 0, 1},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Collide,
                "Wall",
                {0, 1, 4.75f},
                {0, 0, -1}},
        RayCase{"wall masked out",
                {0, 1, 0},
                {0, 0, 1},
                kFar,
                ~(1u << 8),
                TriggerQuery::Collide,
                nullptr,
                {},
                {}},
        RayCase{"trigger",
                {0, 1, 0},
                {0, 0, -1},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Collide,
                "Coin",
                {0, 1, -4.5f},
                {0, 0, 1}},
        RayCase{"trigger ignored",
                {0, 1, 0},
                {0, 0, -1},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Ignore,
                nullptr,
                {},
                {}},
        RayCase{"no direction",
                {0, 5, 0},
                {0, 0, 0},
                kFar,
                LayerMask::kAll,
                TriggerQuery::Collide,
                nullptr,
                {},
                {}}));

// No step runs in this test, so both answers depend on the world taking in changes when the ray is
// cast. The box is 1 m wide: after the move it spans x = 11.5 to 12.5, clear of its first place,
// so the second ray cannot hit a stale copy.
TEST_F(QueryTest, RaysSeeCollidersAddedAndMovedThisFrame) {
  GameObject* late = box("Late", {10, 0, 0}, {1, 1, 1});
  auto hit = world().raycast({10, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), late);
  late->transform()->setPosition({12, 0, 0});
  hit = world().raycast({12, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), late);
}

// Rays take in what game code changed since the last step once, at the first ray after the change;
// the bounds of bodies the steps moved are brought up to date before the ray goes out.
TEST_F(QueryTest, RaysSeeBodiesWhereTheLastStepsAndMovesLeftThem) {
  // At x = 30 the ball is beyond the edge of the ground, which ends at x = 10, so nothing stops
  // its fall.
  Rigidbody* rb = ball({30, 20, 0});
  steps(60);  // falling: every step leaves its bounds behind
  Vector3 at = rb->position();
  // Makes the next rays meaningful: they start 3 m above the ball, so below y = 18, while a ball
  // still listed at its starting height would have its underside at 19.5 and be missed.
  ASSERT_LT(at.y, 15);
  for (int repeat = 0; repeat < 2; ++repeat) {  // nothing changed in between: the same answer
    auto hit = world().raycast(at + Vector3{0, 3, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit) << repeat;
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->point.y, at.y + 0.5f, 1e-3f);
  }
  GameObject* slider = box("Slider", {40, 0, 0}, {1, 1, 1});
  // Each move is 2 m and the box only 1 m wide, so old and new places do not overlap. The ray at
  // the new place must hit and the one at the old place must miss, both before the step that
  // follows.
  for (int i = 1; i <= 3; ++i) {  // kinematic from its first move on
    slider->transform()->setPosition({40, 0, 2.0f * static_cast<float>(i)});
    auto hit = world().raycast({40, 5, 2.0f * static_cast<float>(i)}, {0, -1, 0});
    ASSERT_TRUE(hit) << i;
    EXPECT_EQ(hit->gameObject(), slider);
    EXPECT_FALSE(world().raycast({40, 5, 2.0f * static_cast<float>(i - 1)}, {0, -1, 0})) << i;
    steps(1);
  }
  // No step follows this either: the ray has to see the new place of a body that the simulation
  // normally moves itself.
  rb->transform()->setPosition({50, 0, 0});  // a dynamic body placed by code
  auto hit = world().raycast({50, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, rb);
}

// Casting rays must not change what the simulation does (a bot's probes would change the game):
// balls rolling into each other past moving blocks, with and without rays between the steps.
TEST(RayQueries, LeaveTheSimulationAsItWas) {
  // Does what the fixture's constructor does, because this test needs a fresh engine for each run
  // instead of the one a PhysicsScene holds.
  registerPhysicsTypes();
  log::setConsoleEnabled(false);
  // One complete simulation from the same start; its engine ends with the call, so the second run
  // inherits nothing from the first. It returns where the balls ended up.
  auto run = [](bool castRays) {
    Engine engine;
    GameObject* floor = GameObject::create("Floor");
    floor->transform()->setPosition({0, -0.5f, 10});
    floor->addComponent<BoxCollider>()->setSize({12, 1, 30});
    std::vector<GameObject*> movers;
    for (int k = 0; k < 4; ++k) {
      movers.push_back(GameObject::create("Mover"));
      movers.back()->addComponent<BoxCollider>()->setSize({1, 1, 0.5f});
    }
    // Eight balls in a row from x = -3.5 to 3.5, 1 m apart, at heights of 0.5, 0.7 and 0.9 m in
    // turn, so neighbours are close enough to disturb each other from the start.
    std::vector<Rigidbody*> balls;
    for (int k = 0; k < 8; ++k) {
      GameObject* ball = GameObject::create("Ball");
      ball->transform()->setPosition(
          {-3.5f + static_cast<float>(k), 0.5f + 0.2f * static_cast<float>(k % 3), 0});
      ball->addComponent<SphereCollider>();
      balls.push_back(ball->addComponent<Rigidbody>());
    }
    for (int frame = 0; frame < 200; ++frame) {
      // Time is derived from the frame number, with the same 0.02 s as kStep, so the blocks follow
      // an identical path in both runs.
      float t = static_cast<float>(frame) * 0.02f;
      for (std::size_t k = 0; k < movers.size(); ++k)
        movers[k]->transform()->setPosition(
            {3 * std::sin(2 * t + static_cast<float>(k)), 0.5f, 3 + 4 * static_cast<float>(k)});
      for (std::size_t k = 0; k < balls.size(); ++k) {
        // The torque about X rolls the balls towards the blocks; the part about Z changes sign
        // from one ball to the next, which steers neighbours in opposite directions and makes them
        // collide.
        balls[k]->addTorque({3, 0, k % 2 ? 0.8f : -0.8f});
        // Cast after the blocks have moved and before the tick, when there are changes waiting to
        // be taken in. That is where a ray could alter the order or the state the step starts
        // from.
        if (castRays)
          engine.system<PhysicsWorld>().raycast(balls[k]->position() + Vector3{0, 2, 0.6f}, {0, -1, 0}, 5);
      }
      engine.tick(kStep);
    }
    std::vector<Vector3> at;
    for (Rigidbody* rb : balls) at.push_back(rb->position());
    return at;
  };
  // Compared exactly, without a tolerance: contacts magnify small differences over 200 frames, and
  // even the smallest one means that a ray had an effect.
  std::vector<Vector3> quiet = run(false), probed = run(true);
  for (std::size_t k = 0; k < quiet.size(); ++k) EXPECT_EQ(quiet[k], probed[k]) << "ball " << k;
  // Without this, two runs in which nothing moved would also count as equal.
  EXPECT_GT(quiet[0].z, 1.0f);  // they rolled
  log::setConsoleEnabled(true);
}

// Switching off layers 0 and 12 does nothing while the ball is still on layer 0. Only its later
// change to layer 12 may end the contact it already rests on, after which its centre sinks below
// the floor's top at y = 0.
TEST_F(PhysicsScene, ChangingAMovingBodysLayerRefiltersItsPairs) {
  ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  world().setLayerCollision(0, 12, false);
  steps(10);
  rb->gameObject()->setLayer(12);
  steps(50);
  EXPECT_LT(rb->position().y, 0);
}

// The stand is one kinematic body carrying two box colliders. A goes away between steps and the
// stand moves before the next one, so the body must follow the move without touching the destroyed
// part.
TEST_F(PhysicsScene, APartDestroyedBeforeItsBodyMovesIsForgotten) {
  ground();
  GameObject* stand = GameObject::create("Stand");
  stand->transform()->setPosition({0, 3, 0});
  stand->addComponent<Rigidbody>()->setKinematic(true);
  GameObject* parts[2] = {GameObject::create("A", stand->transform()),
                          GameObject::create("B", stand->transform())};
  for (GameObject* part : parts) part->addComponent<BoxCollider>();
  parts[1]->transform()->setLocalPosition({3, 0, 0});
  steps(2);
  // Destroyed at once, with no step between this and the move, so the body still has to take in
  // the loss of the part and its own new position together.
  destroyImmediate(parts[0]);
  stand->transform()->setPosition({0, 4, 0});
  steps(2);
  auto hit = world().raycast({3, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), parts[1]);
  // B was lifted with the stand: its centre is now at y = 4 and its top half a metre above.
  EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f);
  // Where A used to be, the ray must go through to the ground. A shape left behind in the body
  // would stop it higher up.
  EXPECT_EQ(world().raycast({0, 10, 0}, {0, -1, 0})->gameObject()->name(), "Ground");
}

// A body moved by its transform keeps its Bullet basis while it only slides; a turn must still
// show after the slide, also one taken while the level flow switched the body's kind.
struct TurnCase {
  const char* name;
  // True gives the bar a Rigidbody of its own; false leaves a bare collider that code moves by its
  // transform.
  bool kinematicBody;
};
class TurnedBarTest : public PhysicsScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedBarTest, RaysSeeTheTurnOfASlidingBar) {
  GameObject* bar = box("Bar", {0, 0, 0}, {6, 0.5f, 0.5f});  // long along X
  Rigidbody* rb = nullptr;
  if (GetParam().kinematicBody) {
    rb = bar->addComponent<Rigidbody>();
    rb->setKinematic(true);
  }
  // Slides first, so that the bar is already being moved as one that keeps its basis when the turn
  // arrives.
  for (int i = 1; i <= 3; ++i) {
    bar->transform()->setPosition({0, 0, 0.1f * static_cast<float>(i)});
    steps(1);
  }
  bar->transform()->setRotation(math::euler(0, 90, 0));  // long along Z from now on
  // Dynamic and back to kinematic with no step between, right after the turn. The pending rotation
  // must survive both switches.
  if (rb) {
    rb->setKinematic(false);
    rb->setKinematic(true);
  }
  steps(1);
  // One more slide after the turn: a position update must not bring the old basis back.
  bar->transform()->setPosition({0, 0, 0.4f});
  steps(1);
  // Turned, the bar spans z = -2.6 to 3.4 and only 0.25 m to either side in x. A bar that kept its
  // old basis would span x = -3 to 3 instead, so it would fail both rays: missed by this one and
  // hit by the one at x = 2.
  auto along = world().raycast({0, 5, 2.4f}, {0, -1, 0});
  ASSERT_TRUE(along) << "2 m from the centre along the bar";
  EXPECT_EQ(along->gameObject(), bar);
  EXPECT_FALSE(world().raycast({2, 5, 0.4f}, {0, -1, 0})) << "2 m across the bar";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnedBarTest,
                         ::testing::Values(TurnCase{"Collider", false}, TurnCase{"KinematicBody", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A collider that code slides every step takes a short path into Bullet; any other change made
// with a slide (a turn, a new scale or parent, a jump) must still reach the body (a layer change:
// ChangingAMovingBodysLayerRefiltersItsPairs).
struct SlideCase {
  const char* name;
  // Called after the slide to z = 0.4 and before the step, so the step receives both changes as
  // one.
  std::function<void(GameObject& bar, GameObject& holder)> change;
  Vector3 hitAt, missAt;  // a ray down from 5 m above each point hits the bar, or misses it
};
class SlideChangeTest : public PhysicsScene, public ::testing::WithParamInterface<SlideCase> {};

// Three plain slides put the bar on the short path; the fourth comes with the change under test.
TEST_P(SlideChangeTest, RaysSeeWhatCameWithASlide) {
  GameObject* holder = GameObject::create("Holder");
  holder->transform()->setPosition({0, 0, 10});
  GameObject* bar = box("Bar", {0, 0, 0}, {6, 0.5f, 0.5f});  // long along X
  for (int i = 1; i <= 3; ++i) {
    bar->transform()->setPosition({0, 0, 0.1f * static_cast<float>(i)});
    steps(1);
  }
  bar->transform()->setPosition({0, 0, 0.4f});
  GetParam().change(*bar, *holder);
  steps(1);
  Vector3 down{0, -1, 0};
  auto hit = world().raycast(GetParam().hitAt + Vector3{0, 5, 0}, down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), bar);
  auto miss = world().raycast(GetParam().missAt + Vector3{0, 5, 0}, down);
  // Only a hit on the bar counts against the case; hitting nothing or another object is fine.
  EXPECT_TRUE(!miss || miss->gameObject() != bar);
}

// The points follow from the 6 m bar at z = 0.4. Its half length of 3 puts 2.9 inside; doubled by
// "Scale" it reaches 6, so 5.5 hits and 6.5 misses. "Parent" keeps the local position (the false
// argument), so the holder at z = 10 carries the bar to 10.4. "Jump" replaces the slide's position
// altogether. In the last two the miss point is where the slide alone would have left the bar.
INSTANTIATE_TEST_SUITE_P(
    Changes, SlideChangeTest,
    ::testing::Values(SlideCase{"SlideOnly", [](GameObject&, GameObject&) {}, {2.9f, 0, 0.4f}, {0, 0, 0.8f}},
                      SlideCase{"Turn",
                                [](GameObject& bar, GameObject&) {
                                  bar.transform()->setRotation(math::euler(0, 90, 0));
                                },
                                {0, 0, 2.9f},
                                {2, 0, 0.4f}},
                      SlideCase{"Scale",
                                [](GameObject& bar, GameObject&) {
                                  bar.transform()->setLocalScale({2, 1, 1});
                                },
                                {5.5f, 0, 0.4f},
                                {6.5f, 0, 0.4f}},
                      SlideCase{"Parent",
                                [](GameObject& bar, GameObject& holder) {
                                  bar.transform()->setParent(holder.transform(), false);
                                },
                                {0, 0, 10.4f},
                                {0, 0, 0.4f}},
                      SlideCase{"Jump",
                                [](GameObject& bar, GameObject&) {
                                  bar.transform()->setPosition({0, 0, 6});
                                },
                                {0, 0, 6},
                                {0, 0, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both parts belong to one body and have their top at y = 3.5, so height and rigidbody are the
// same for the two rays. Only the object named by the hit tells the box on the left from the
// sphere on the right.
TEST_F(QueryTest, ARayNamesThePartOfACompoundItHits) {
  GameObject* body = GameObject::create("Body");
  body->transform()->setPosition({8, 3, 0});
  auto* rb = body->addComponent<Rigidbody>();
  rb->setKinematic(true);
  GameObject* left = GameObject::create("Left", body->transform());
  left->transform()->setLocalPosition({-1, 0, 0});
  left->addComponent<BoxCollider>();
  GameObject* right = GameObject::create("Right", body->transform());
  right->transform()->setLocalPosition({1, 0, 0});
  right->addComponent<SphereCollider>();
  for (auto [x, name] : {std::pair{7.0f, "Left"}, std::pair{9.0f, "Right"}}) {
    auto hit = world().raycast({x, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), name);
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
  }
}

struct LayerCase {
  const char* name;
  bool collide;
};
class LayerSwitchTest : public PhysicsScene, public ::testing::WithParamInterface<LayerCase> {};

// The ball settles on the floor first, then the switch is set by layer name. With collisions on it
// must stay near y = 0.5; off, it must drop through within the next 50 steps, which are one
// second.
TEST_P(LayerSwitchTest, TheMatrixDecidesWhetherTheBallRestsOrFallsThrough) {
  LayerMask::defineLayer(9, "Balls");
  LayerMask::defineLayer(10, "Floors");
  GameObject* floor = ground();
  floor->setLayer(10);
  Rigidbody* rb = ball({0, 0.5f, 0});
  rb->gameObject()->setLayer(9);
  steps(10);  // resting: switching must also drop a pair that already touches
  Physics::setLayerCollision("Balls", "Floors", GetParam().collide);
  steps(50);
  // Compares two truths, so one line covers both cases: above 0.4 exactly when the layers collide.
  EXPECT_EQ(rb->position().y > 0.4f, GetParam().collide);
  // Asked with the layers in the opposite order from the call above, as the matrix must be
  // symmetric.
  EXPECT_EQ(world().layerCollision(10, 9), GetParam().collide);
  Physics::setLayerCollision("Balls", "Floors", true);
}

INSTANTIATE_TEST_SUITE_P(Switch, LayerSwitchTest,
                         ::testing::Values(LayerCase{"on", true}, LayerCase{"off", false}),
                         [](const auto& info) { return info.param.collide ? "On" : "Off"; });

// The counterpart of the moving body's test: here the object that changes layer is the floor,
// which stands still, and the pair must be dropped although the ball itself was not touched.
TEST_F(PhysicsScene, ChangingAnObjectsLayerRefiltersItsPairs) {
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  world().setLayerCollision(0, 11, false);
  steps(10);
  floor->setLayer(11);
  steps(50);
  EXPECT_LT(rb->position().y, 0);
}

// Bad names and bad numbers fail in different ways: an unknown name throws invalid_argument and is
// quoted in the message, while a number past 31, the last bit of a mask, throws out_of_range.
TEST_F(PhysicsScene, UnknownLayerNamesAreNamedInTheError) {
  try {
    Physics::setLayerCollision("Default", "Nowhere", false);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Nowhere'"), std::string::npos);
  }
  EXPECT_THROW(world().setLayerCollision(0, 32, false), std::out_of_range);
  EXPECT_THROW(LayerMask::getMask({"Default", "Nowhere"}), std::invalid_argument);
  // Default is layer 0 and UI layer 5, so the mask is 1 | 32 = 33.
  EXPECT_EQ(LayerMask::getMask({"Default", "UI"}), (1u << 0) | (1u << 5));
}

TEST_F(PhysicsScene, IgnoredPairsPassThroughEachOther) {
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  // Its top is level with the floor's, at y = 0, so the second ball rests at the same height as
  // the first while touching another collider.
  GameObject* other = box("Other", {3, -0.5f, 0}, {2, 1, 2});
  Rigidbody* second = ball({3, 0.5f, 0});
  steps(10);
  Physics::ignoreCollision(*floor->getComponent<Collider>(), *rb->gameObject()->getComponent<Collider>());
  // Asks with the two colliders swapped: ignoring holds for the pair, whichever is named first.
  EXPECT_TRUE(world().isIgnoringCollision(*rb->gameObject()->getComponent<Collider>(),
                                          *floor->getComponent<Collider>()));
  steps(50);
  // Below -1 is past the floor's underside, so the ball's centre went right through and did not
  // just sink in.
  EXPECT_LT(rb->position().y, -1);
  EXPECT_NEAR(second->position().y, 0.5f, 0.02f);  // others still collide
  (void)other;
}

// A flat square mesh at y = 0, centred on the origin, with (cells + 1) squared vertices and two
// triangles per cell. It reaches cells * cellSize / 2 each way: grid(20, 1) ends at 10 m, grid(4,
// 1) at 2 m. The rays of the mesh tests are placed by these limits.
MeshData grid(int cells, float cellSize) {
  MeshData mesh;
  int n = cells + 1;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      mesh.vertices.push_back({(x - cells / 2.0f) * cellSize, 0, (z - cells / 2.0f) * cellSize});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // The corner of the cell with the lowest x and z; rows are n vertices apart. With 4 cells n
      // is 5, so the cell at x = 2, z = 1 has i = 7 and gives the triangles 7, 12, 8 and 8, 12,
      // 13.
      auto i = static_cast<std::uint32_t>(z * n + x);
      // Wound so that the faces look up in the engine's left-handed axes.
      mesh.indices.insert(mesh.indices.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
    }
  return mesh;
}

// The ball crosses many edges between coplanar triangles. Catching on one would make it hop or
// dip, so its centre must stay within 3 cm of its radius, 0.5 m, during the whole roll.
TEST_F(PhysicsScene, ABallRollsSmoothlyOverATriangleMesh) {
  GameObject* floor = GameObject::create("Rail");
  floor->addComponent<MeshCollider>()->setMesh(grid(20, 1));
  Rigidbody* rb = ball({-8, 0.5f, 0});
  // Rolling at 6 m/s on a radius of 0.5 m takes 12 rad/s; the higher limit keeps the spin from
  // being capped.
  rb->setMaxAngularVelocity(50);
  steps(20);
  rb->setVelocity({6, 0, 0});
  float lowest = 10, highest = -10;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    lowest = std::min(lowest, rb->position().y);
    highest = std::max(highest, rb->position().y);
  }
  // Rules out a ball that stayed level only because it stopped: it has to cover more than 10 m
  // from x = -8.
  EXPECT_GT(rb->position().x, 2);
  EXPECT_GT(lowest, 0.47f);
  EXPECT_LT(highest, 0.53f);
}

// How a mesh collider gets its mesh before the first step after a load.
enum class MeshGiven { SetWhileEnabled, SetBeforeEnabling, ReplacedBeforeTheStep };
class MeshPreparedTest : public PhysicsScene, public ::testing::WithParamInterface<MeshGiven> {};

// Checks by the counters that the work happens when an enabled collider gets its mesh: prepared
// rises then, and builtInStep stays 0 through the step.
TEST_P(MeshPreparedTest, TheMeshIsBuiltFromWhenItsColliderHasItNotInTheFirstStep) {
  GameObject* floor = GameObject::create("Rail");
  // On an inactive object the collider is not registered with the world, so its mesh is not
  // prepared until setActive(true).
  if (GetParam() == MeshGiven::SetBeforeEnabling) floor->setActive(false);
  auto* collider = floor->addComponent<MeshCollider>();
  // The grid reaches x = 10 (20 cells of 1 m); the replacement, x = 20.
  collider->setMesh(grid(20, 1));
  if (GetParam() == MeshGiven::ReplacedBeforeTheStep) collider->setMesh(grid(20, 2));
  if (GetParam() == MeshGiven::SetBeforeEnabling) {
    EXPECT_EQ(world().meshBuilds().prepared, 0);  // not registered yet
    floor->setActive(true);
  }
  PhysicsWorld::MeshBuilds before = world().meshBuilds();
  // A replaced mesh counts as well: both setMesh calls prepared one, although only the second is
  // used.
  EXPECT_EQ(before.prepared, GetParam() == MeshGiven::ReplacedBeforeTheStep ? 2 : 1);
  EXPECT_EQ(before.builtInStep, 0);
  steps(1);
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  EXPECT_EQ(world().meshBuilds().prepared, before.prepared);
  auto hit = world().raycast({5, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, collider);
  EXPECT_NEAR(hit->point.y, 0, 1e-4f);
  // Tells the two grids apart: x = 15 is beyond the first grid's 10 m and within the replacement's
  // 20 m.
  EXPECT_EQ(world().raycast({15, 3, 0}, {0, -1, 0}).has_value(),
            GetParam() == MeshGiven::ReplacedBeforeTheStep);
}

INSTANTIATE_TEST_SUITE_P(Ways, MeshPreparedTest,
                         ::testing::Values(MeshGiven::SetWhileEnabled, MeshGiven::SetBeforeEnabling,
                                           MeshGiven::ReplacedBeforeTheStep),
                         [](const auto& info) {
                           switch (info.param) {
                             case MeshGiven::SetWhileEnabled:
                               return std::string("SetWhileEnabled");
                             case MeshGiven::SetBeforeEnabling:
                               return std::string("SetBeforeEnabling");
                             case MeshGiven::ReplacedBeforeTheStep:
                               return std::string("ReplacedBeforeTheStep");
                           }
                           return std::string();
                         });

TEST_F(PhysicsScene, ManyMeshesOfALoadAreAllTakenByTheFirstStepWhateverTheWorkerHasDone) {
  // Large and small meshes in a row: the step finds some built, some being built (it builds the
  // ones queued behind those meanwhile) and some not begun.
  std::vector<Collider*> colliders;
  for (int i = 0; i < 12; ++i) {
    GameObject* floor = GameObject::create("Rail" + std::to_string(i));
    // 100 m apart, so that even the large grids, which reach 30 m each way, do not overlap and a
    // ray can only meet the mesh of its own index.
    floor->transform()->setPosition({0, 0, 100.0f * static_cast<float>(i)});
    auto* collider = floor->addComponent<MeshCollider>();
    // Every third mesh has 60 x 60 cells, 7200 triangles; the others have 32. The uneven sizes
    // spread the builds over different stages when the step comes.
    collider->setMesh(grid(i % 3 == 0 ? 60 : 4, 1));
    colliders.push_back(collider);
  }
  steps(1);
  EXPECT_EQ(world().meshBuilds().prepared, 12);
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  for (int i = 0; i < 12; ++i) {
    auto hit = world().raycast({1, 3, 100.0f * static_cast<float>(i)}, {0, -1, 0});
    ASSERT_TRUE(hit) << i;
    // Compares the collider and not just the presence of a hit, so a build handed to the wrong
    // collider would show.
    EXPECT_EQ(hit->collider, colliders[static_cast<std::size_t>(i)]);
  }
}

// The objects go right after their meshes were handed over, when a build may still be under way.
// The count stays at 3 because it rises when a mesh is given, but no shape may reach the world.
TEST_F(PhysicsScene, AMeshDestroyedBeforeItsFirstStepLeavesNothingBehind) {
  for (int i = 0; i < 3; ++i) {
    GameObject* floor = GameObject::create("Rail");
    floor->addComponent<MeshCollider>()->setMesh(grid(40, 1));
    destroyImmediate(floor);
  }
  steps(2);
  EXPECT_EQ(world().meshBuilds().prepared, 3);
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  EXPECT_FALSE(world().raycast({0, 3, 0}, {0, -1, 0}));
}

// Scaling after the body exists makes the step rebuild it, and that build is counted in
// builtInStep, unlike the first one. The ray at x = 15 misses the grid's 10 m and hits once the
// scale of 2 stretches it to 20 m.
TEST_F(PhysicsScene, AMeshBodyRebuiltAtANewScaleBuildsItsMeshInTheStep) {
  GameObject* floor = GameObject::create("Rail");
  floor->addComponent<MeshCollider>()->setMesh(grid(20, 1));
  steps(1);
  EXPECT_FALSE(world().raycast({15, 3, 0}, {0, -1, 0}));
  floor->transform()->setLocalScale({2, 1, 2});
  steps(1);
  EXPECT_EQ(world().meshBuilds().builtInStep, 1);
  EXPECT_TRUE(world().raycast({15, 3, 0}, {0, -1, 0}));
}

// A mesh got ready before any collider has it (a level piece not loaded yet), then given to one.
struct AheadCase {
  const char* name;
  Vector3 scale;
  bool sameObject;  // the collider gets the very mesh prepared, or an equal copy
  // How many builds prepared ahead the collider is expected to take: 1 or 0. What it does not take
  // stays held, hence 1 - takenAhead in the test.
  int takenAhead;
};
class MeshAheadTest : public PhysicsScene, public ::testing::WithParamInterface<AheadCase> {};

// The prepared build is found by the identity of the mesh object, not by its contents. An equal
// copy gets a build of its own, and the one made ahead stays held.
TEST_P(MeshAheadTest, AColliderGivenAMeshPreparedAheadTakesItsBuildAtAnyScale) {
  const AheadCase& c = GetParam();
  auto mesh = std::make_shared<const MeshData>(grid(20, 1));
  world().prepareMeshes({mesh});
  EXPECT_EQ(world().meshBuilds().ahead, 1);
  // Steps alone must not drop a build that no collider has asked for.
  steps(3);  // nothing uses it yet
  EXPECT_EQ(world().meshBuilds().heldAhead, 1);
  GameObject* floor = GameObject::create("Rail");
  floor->transform()->setLocalScale(c.scale);
  auto* collider = floor->addComponent<MeshCollider>();
  if (c.sameObject)
    collider->setMesh(mesh);
  else
    collider->setMesh(MeshData(*mesh));
  PhysicsWorld::MeshBuilds builds = world().meshBuilds();
  // One either way: a build taken from those made ahead counts as prepared for the collider just
  // like a new one.
  EXPECT_EQ(builds.prepared, 1);
  EXPECT_EQ(builds.takenAhead, c.takenAhead);
  EXPECT_EQ(builds.heldAhead, 1 - c.takenAhead);
  steps(1);
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  // The build holds no scale: the grid reaches x = 10 m times the object's scale.
  auto hit = world().raycast({9.5f * c.scale.x, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, collider);
  // With the 9.5 m ray above, this brackets the edge of the mesh. At scale 2 the edge is at 20 m,
  // so 19 hits and 21 misses.
  EXPECT_FALSE(world().raycast({10.5f * c.scale.x, 3, 0}, {0, -1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshAheadTest,
                         ::testing::Values(AheadCase{"SameMesh", {1, 1, 1}, true, 1},
                                           AheadCase{"SameMeshScaled", {2, 1, 2}, true, 1},
                                           AheadCase{"EqualCopy", {1, 1, 1}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each call gives the full list of meshes wanted: those already held are kept, new ones are built
// and those left out are let go. ahead counts the builds begun so far, heldAhead those waiting
// now.
TEST_F(PhysicsScene, MeshesPreparedAheadLastUntilTakenOrLeftOutOfTheNextList) {
  auto a = std::make_shared<const MeshData>(grid(40, 1));
  auto b = std::make_shared<const MeshData>(grid(4, 1));
  auto c = std::make_shared<const MeshData>(grid(8, 1));
  // The repeated b and the null are passed over, which leaves two builds.
  world().prepareMeshes({a, b, b, nullptr});
  EXPECT_EQ(world().meshBuilds().ahead, 2);
  world().prepareMeshes({b, c});  // a dropped, b kept as it is
  // Only c is new, so the total goes from 2 to 3; b is not built again.
  EXPECT_EQ(world().meshBuilds().ahead, 3);
  EXPECT_EQ(world().meshBuilds().heldAhead, 2);
  GameObject* late = GameObject::create("Late");
  // a was dropped from the list, so this collider prepares its own build and takenAhead does not
  // rise. b, given to the next object, is still held and is taken, leaving only c.
  late->addComponent<MeshCollider>()->setMesh(a);
  GameObject* ready = GameObject::create("Ready");
  ready->transform()->setPosition({0, 0, 100});
  ready->addComponent<MeshCollider>()->setMesh(b);
  EXPECT_EQ(world().meshBuilds().takenAhead, 1);
  EXPECT_EQ(world().meshBuilds().heldAhead, 1);
  world().prepareMeshes({});
  EXPECT_EQ(world().meshBuilds().heldAhead, 0);
  steps(1);
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  // a reaches 20 m and b only 2 m, so each ray lies within its own mesh; both colliders work,
  // wherever their build came from.
  EXPECT_TRUE(world().raycast({15, 3, 0}, {0, -1, 0}));
  EXPECT_TRUE(world().raycast({1.5f, 3, 100}, {0, -1, 0}));
}

// Goes through the ways a prepared build can lose its users: the collider that took it is
// destroyed, the next one given the same mesh changes to another, and the list is emptied. The
// step then has to run with just the last mesh.
TEST_F(PhysicsScene, AColliderRemovedOrGivenAnotherMeshAfterTakingAPreparedOneIsSafe) {
  auto mesh = std::make_shared<const MeshData>(grid(40, 1));
  world().prepareMeshes({mesh, std::make_shared<const MeshData>(grid(30, 1))});
  GameObject* gone = GameObject::create("Gone");
  gone->addComponent<MeshCollider>()->setMesh(mesh);
  destroyImmediate(gone);
  GameObject* changed = GameObject::create("Changed");
  auto* collider = changed->addComponent<MeshCollider>();
  collider->setMesh(mesh);
  collider->setMesh(grid(4, 1));
  mesh.reset();  // the world alone holds the prepared ones now
  world().prepareMeshes({});
  steps(1);
  EXPECT_EQ(world().meshBuilds().takenAhead, 1);  // the first collider took it; the second built its own
  EXPECT_EQ(world().meshBuilds().builtInStep, 0);
  auto hit = world().raycast({1.5f, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, collider);
  // The first mesh reached 20 m and the final one reaches 2 m, so a hit at x = 5 would mean that
  // the old shape is still there.
  EXPECT_FALSE(world().raycast({5, 3, 0}, {0, -1, 0}));
}

// grid(2, 1) has 9 vertices, so index 999 points past them; the second mesh is empty. Here
// unusable meshes are passed over without an exception, whereas a collider's setMesh throws for a
// bad index.
TEST_F(PhysicsScene, AMeshThatCannotBeUsedIsNotPreparedAhead) {
  MeshData bad = grid(2, 1);
  bad.indices.back() = 999;
  world().prepareMeshes({std::make_shared<const MeshData>(bad), std::make_shared<const MeshData>()});
  EXPECT_EQ(world().meshBuilds().ahead, 0);
  EXPECT_EQ(world().meshBuilds().heldAhead, 0);
}

struct BadMesh {
  const char* name;
  MeshData mesh;
  // A part of the message the exception must carry, next to the name of the object.
  const char* problem;
};
class BadMeshTest : public PhysicsScene, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshTest, IsRefusedWithTheObjectAndTheProblemNamed) {
  GameObject* go = GameObject::create("Pipe");
  auto* mesh = go->addComponent<MeshCollider>();
  try {
    mesh->setMesh(GetParam().mesh);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("'Pipe'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  }
  // The collider is left without a usable mesh, and stepping the world with it must still work.
  steps(2);
}

// One rule broken per case: index 3 with only the vertices 0 to 2, two indices where triangles
// need threes, and a NaN coordinate.
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMeshTest,
    ::testing::Values(BadMesh{"index", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}, "out of range"},
                      BadMesh{"count", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}}, "whole triangles"},
                      BadMesh{"nan", {{{0, NAN, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}}, "not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ColliderDimensionsAreChecked) {
  GameObject* go = GameObject::create("Hammer");
  auto* box = go->addComponent<BoxCollider>();
  auto* capsule = go->addComponent<CapsuleCollider>();
  auto* sphere = go->addComponent<SphereCollider>();
  // The calls are kept as functions so that one loop can check that each throws and names the
  // object. A value that is accepted is recorded as a failure and the loop goes on to the rest.
  std::vector<std::function<void()>> bad = {[&] {
                                              box->setSize({1, -1, 1});
                                            },
                                            [&] {
                                              box->setCenter({0, NAN, 0});
                                            },
                                            [&] { sphere->setRadius(-0.5f); },
                                            [&] { capsule->setHeight(INFINITY); },
                                            [&] { capsule->setDirection(3); }};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    try {
      bad[i]();
      ADD_FAILURE() << "case " << i << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'Hammer'"), std::string::npos) << e.what();
    }
  }
  // A refused value must leave the old one in place: the size is still the default and the capsule
  // still has direction 1.
  EXPECT_EQ(box->size(), Vector3(1, 1, 1));
  EXPECT_EQ(capsule->direction(), 1);
  // A flat box is allowed (a floor without thickness) and still stops a ball.
  box->setSize({10, 0, 10});
  // The other two colliders sit at the same spot and would hold the ball up; with them off, only
  // the flat box can stop it at y = 0.5, its own radius.
  capsule->setEnabled(false);
  sphere->setEnabled(false);
  Rigidbody* rb = ball({0, 1, 0});
  steps(60);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
}

// Goes through the template parser instead of the setters: the JSON fields must arrive in the
// components, with interpolation 1 read as Interpolate.
TEST_F(PhysicsScene, TemplatesSetTheFieldsAndRefuseBadOnes) {
  auto tmpl = Template::parse(R"({"name": "Ball", "components": [
      {"type": "SphereCollider", "radius": 0.25, "friction": 0.1, "isTrigger": true},
      {"type": "Rigidbody", "mass": 10, "drag": 0.5, "useGravity": false, "interpolation": 1}]})",
                              "test ball", engine.resources());
  GameObject* go = instantiate(tmpl);
  auto* sphere = go->getComponent<SphereCollider>();
  auto* rb = go->getComponent<Rigidbody>();
  ASSERT_TRUE(sphere && rb);
  EXPECT_FLOAT_EQ(sphere->radius(), 0.25f);
  EXPECT_FLOAT_EQ(sphere->friction(), 0.1f);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FLOAT_EQ(rb->mass(), 10);
  EXPECT_FALSE(rb->useGravity());
  EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);

  // Bad values are refused while parsing, before any object is made from the template. The error
  // has to contain the label passed to parse, so that the source of the template can be found.
  for (const char* bad : {R"({"name": "B", "components": [{"type": "Rigidbody", "mass": 0}]})",
                          R"({"name": "B", "components": [{"type": "CapsuleCollider", "direction": 3}]})"}) {
    try {
      Template::parse(bad, "bad ball", engine.resources());
      ADD_FAILURE() << "accepted " << bad;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find("bad ball"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rr::test
