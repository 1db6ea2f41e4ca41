// Pick-ups and obstacles: limits of keys and reset balls, coins kept in memory only, platform turns,
// seesaw wrap, hammer swing, spring throw and boxes in the dead zone.
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/same_bits.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "gameplay/course_pads.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/obstacles.hpp"
#include "gameplay/pickups.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

// The tests drive pick-ups by calling their trigger methods directly with the ball's collider.
// ballCollider() dereferences root, so it works only after makeRoot(); the platform, seesaw and
// hammer tests need no root and leave it null.
class LevelObjectsTest : public PlayTest {
 protected:
  Collider& ballCollider() { return *root->_playerBall->getComponent<Collider>(); }
  // The children are made before the component is added, so T finds them in place from the start.
  // The first is named Body and sits at child(0), where callers turn it before the first frame;
  // later ones are named Other.
  template <class T>
  T* placed(const char* name, int children = 1) {
    GameObject* go = GameObject::create(name);
    for (int i = 0; i < children; ++i) GameObject::create(i == 0 ? "Body" : "Other", go->transform());
    return go->addComponent<T>();
  }
};

// Builds the nesting Key, key, circle from the top down and adds the component last. The spin test
// reads key->circle right after this call, before a frame has run.
Key* makeKey() {
  GameObject* go = GameObject::create("Key");
  GameObject* body = GameObject::create("key", go->transform());
  GameObject::create("circle", body->transform());
  return go->addComponent<Key>();
}

TEST_F(LevelObjectsTest, FourthKeyStaysAtThreeAndStillShowsTheTip) {
  makeRoot(1);
  play->write(SaveField::Key, 3);
  Key* key = makeKey();
  // The Ref turns false when the key is destroyed, so the last check needs no access through the
  // raw pointer, which dangles by then.
  Ref<Key> ref(key);
  frames(1);
  key->onTriggerEnter(ballCollider());
  key->onTriggerEnter(ballCollider());  // once only
  EXPECT_EQ(play->read(SaveField::Key), 3);
  EXPECT_EQ(play->tips, (std::vector<TipKind>{TipKind::getKey}));
  EXPECT_EQ(play->saves, 1);
  EXPECT_EQ(play->sounds, (std::vector<std::string>{"Pickup Key"}));
  frames(40);
  EXPECT_FALSE(ref);  // risen and gone
}

// The ten coins can be read back from the record while saves stays 0, so the pick-up writes the
// field but leaves saveToLocal() to others.
TEST_F(LevelObjectsTest, CoinsCountInMemoryWithoutAWrite) {
  makeRoot(1);
  GameObject* go = GameObject::create("Coin");
  GameObject::create("Coin", go->transform());
  Coin* coin = go->addComponent<Coin>();
  frames(1);
  coin->onTriggerEnter(ballCollider());
  EXPECT_EQ(play->read(SaveField::Coin), 10);
  EXPECT_EQ(play->saves, 0);
  EXPECT_EQ(play->tips, (std::vector<TipKind>{TipKind::getCoin}));
}

// Coins that start alike share one spin's result; each still turns, to the bit, as if alone: one
// that starts turned between them keeps its own, and a longer frame turns all further.
TEST_F(LevelObjectsTest, EachCoinSpinsAsIfAlone) {
  makeRoot(1);
  auto coinBody = [](const Vector3& startDegrees) {
    GameObject* go = GameObject::create("Coin");
    Transform* body = GameObject::create("Coin", go->transform())->transform();
    body->setLocalEulerAngles(startDegrees);
    go->addComponent<Coin>();
    return body;
  };
  // Coins 0 and 2 start alike with a differently turned one between them, so a shared result must
  // survive the interruption and must not leak into coin 1 or 3.
  Transform* bodies[] = {coinBody({0, 0, 0}), coinBody({0, 17, 0}), coinBody({0, 0, 0}),
                         coinBody({90, 0, 0})};
  std::vector<Quaternion> expected(std::size(bodies));
  auto run = [&](int count, double dt) {
    for (int i = 0; i < count; ++i) {
      engine.runFrames(1, dt);
      // Read after the frame, so deltaTime is the one the coins just used: 300 degrees a second
      // gives 5 degrees at 1/60 s and 10 at 1/30 s.
      Quaternion turn = math::angleAxis(300 * Time::deltaTime(), vec3::up);
      // The comparison is bit for bit, so the turn is multiplied in and normalized once per frame.
      // One combined turn of 20 * 5 + 5 * 10 = 150 degrees would round differently.
      for (Quaternion& q : expected) q = glm::normalize(q * turn);
    }
  };
  frames(1);  // the coins start
  // The baseline is taken after the start frame, so whatever that frame did to the bodies is
  // already in it.
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = bodies[i]->localRotation();
  run(20, 1.0 / 60.0);
  run(5, 1.0 / 30.0);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Quaternion& q = bodies[i]->localRotation();
    EXPECT_TRUE(math::sameBits(q, expected[i])) << "coin " << i;
  }
  // Guards against a pass in which every coin was given the same rotation.
  EXPECT_FALSE(math::sameBits(bodies[0]->localRotation(), bodies[1]->localRotation()));
}

// Counts near the 32-bit limit stop there instead of wrapping negative.
TEST_F(LevelObjectsTest, PickUpsSaturateAtTheIntegerLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  makeRoot(1);
  // A coin adds 10, so the first start overflows partway through the addition and the second has
  // no room at all.
  for (int start : {kMax - 5, kMax}) {
    play->write(SaveField::Coin, start);
    GameObject* go = GameObject::create("Coin");
    GameObject::create("Coin", go->transform());
    Coin* coin = go->addComponent<Coin>();
    frames(1);
    coin->onTriggerEnter(ballCollider());
    EXPECT_EQ(play->read(SaveField::Coin), kMax) << start;
  }
  // Adding one to this count before capping it would wrap to a negative number, which a plain
  // minimum with three would let through.
  play->write(SaveField::Key, kMax);
  Key* key = makeKey();
  frames(1);
  key->onTriggerEnter(ballCollider());
  EXPECT_EQ(play->read(SaveField::Key), 3) << "no wrap below the cap of three";
}

// Each kind spins its own part about its own up at its own speed, also while it rises once taken.
TEST_F(LevelObjectsTest, PickUpsSpinTheirPartAboutItsUpAtTheirSpeed) {
  makeRoot(1);
  GameObject* coinObject = GameObject::create("Coin");
  GameObject* coinBody = GameObject::create("Coin", coinObject->transform());
  coinBody->transform()->setLocalRotation(math::angleAxis(30, vec3::right));  // tilted: spins about its up
  Coin* coin = coinObject->addComponent<Coin>();
  Key* key = makeKey();
  key->speed = 120;
  Transform* circle = key->circle.get();
  GameObject* holder = GameObject::create("Obj_ResetObj");
  GameObject* skin = GameObject::create("Skin", holder->transform());
  auto* reset = holder->addComponent<ResetBall>();
  reset->init(root, skin);
  reset->speed = 45;
  struct Case {
    const char* what;
    Transform* part;
    float speed;
    Quaternion start;
  };
  // Speeds and start rotations are copied before the first frame, so key->speed and reset->speed
  // must be set above. Each expected rotation is counted from these starts.
  const Case cases[] = {
      {"coin", coinBody->transform(), coin->speed, coinBody->transform()->localRotation()},
      {"key", circle, key->speed, circle->localRotation()},
      {"reset ball", skin->transform(), reset->speed, skin->transform()->localRotation()},
  };
  auto expectSpun = [&](int frameCount) {
    for (const Case& c : cases) {
      // Multiplying on the right turns about the part's own up, which matters for the tilted coin.
      // For the key, 10 frames at 120 degrees a second make 20 degrees.
      Quaternion want = c.start * math::angleAxis(c.speed * frameCount / 60.0f, vec3::up);
      // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
      // half the angle between them, so this tolerance allows about half a degree.
      EXPECT_GT(std::abs(glm::dot(c.part->localRotation(), want)), 1 - 1e-5f) << c.what << " " << frameCount;
    }
  };
  frames(1);
  expectSpun(1);
  frames(9);
  expectSpun(10);
  // The 1 + 9 frames before the touch and the 5 after it give the 15 used below; a pause or
  // restart of the spin at the touch would show.
  coin->onTriggerEnter(ballCollider());
  frames(5);
  EXPECT_GT(std::abs(glm::dot(coinBody->transform()->localRotation(),
                              cases[0].start * math::angleAxis(coin->speed * 15 / 60.0f, vec3::up))),
            1 - 1e-5f)
      << "a taken coin spins on as it rises";
  EXPECT_EQ(play->read(SaveField::Coin), 10);
}

TEST_F(LevelObjectsTest, SixthResetBallStaysAtFiveButMovesTheRestartPoint) {
  makeRoot(1);
  play->write(SaveField::BallNum, 5);
  GameObject* marker = GameObject::create("Reset_01");
  marker->transform()->setPosition({10, 2, 30});
  marker->transform()->setLocalEulerAngles({0, 45, 0});
  // The holder keeps a zero local position under the marker, so its world place and yaw are the
  // marker's. The restart point is expected 0.6 above it: y 2 becomes 2.6.
  GameObject* holder = GameObject::create("Obj_ResetObj", marker->transform());
  GameObject* skin = GameObject::create("Skin", holder->transform());
  auto* reset = holder->addComponent<ResetBall>();
  reset->init(root, skin);
  reset->onTriggerEnter(ballCollider());
  EXPECT_EQ(play->read(SaveField::BallNum), 5);
  EXPECT_LT(math::distance(root->_ballStartPos, Vector3{10, 2.6f, 30}), 1e-4f);
  EXPECT_NEAR(root->_ballStartRot.y, 45, 1e-3f);
  EXPECT_EQ(play->tips, (std::vector<TipKind>{TipKind::getHp}));
  frames(1);
  EXPECT_FALSE(reset->_ball);  // the skin goes, the holder stays
  EXPECT_TRUE(Ref<ResetBall>(reset));
}

TEST_F(LevelObjectsTest, PlatformWithoutStopTimeTurnsAtOnce) {
  GameObject* go = GameObject::create("Platform");
  auto* platform = go->addComponent<MovingPlatform>();
  platform->speed = 6;
  platform->stopTime = 0;
  platform->EndPosition = {1, 0, 0};
  frames(11);  // 1 m at 6 m/s: the end is reached within 10 frames
  EXPECT_TRUE(platform->OnTheMove);
  float x = go->transform()->localPosition().x;
  frames(1);
  EXPECT_LT(go->transform()->localPosition().x, x);  // already on its way back
  // The way back takes another ten frames, so by frame 24 the platform has turned at its start.
  // OnTheMove therefore tells the leg, true while returning, and not whether the platform moves.
  frames(12);
  EXPECT_FALSE(platform->OnTheMove);
}

TEST_F(LevelObjectsTest, PlatformWaitsItsStopTimeAtEachEnd) {
  GameObject* go = GameObject::create("Platform");
  auto* platform = go->addComponent<MovingPlatform>();
  // At 60 m/s the whole metre takes one frame, so nearly all the time is waiting. The 0.5 s stop
  // lasts 30 frames: frame 25 is before the first move, 35 after it, and 55 still within the
  // second wait.
  platform->speed = 60;
  platform->stopTime = 0.5f;
  platform->EndPosition = {1, 0, 0};
  frames(25);
  EXPECT_EQ(go->transform()->localPosition().x, 0);  // waits before the first move
  frames(10);
  EXPECT_EQ(go->transform()->localPosition().x, 1);
  frames(20);
  EXPECT_EQ(go->transform()->localPosition().x, 1);
}

TEST_F(LevelObjectsTest, SeesawBelowItsRangeWrapsAndKeepsTurning) {
  auto* seesaw = placed<Obj_QiaoQiaoBan>("Seesaw");
  seesaw->transform()->child(0)->setLocalEulerAngles({5, 0, 0});
  seesaw->Speed = 30;
  seesaw->MaxRota = 10;
  frames(60);  // 30 degrees down from 5: the read-back angle wraps to 335 and never reaches -5
  EXPECT_TRUE(seesaw->left);
  EXPECT_GT(seesaw->body->localEulerAngles().x, 300);
}

// Starting at 20 with MaxRota 10, the seesaw turns at 10 and 30. At half a degree a frame it
// reaches 10 near frame 20 and 30 near frame 60, so frames 30 and 80 fall on opposite legs.
TEST_F(LevelObjectsTest, SeesawInsideItsRangeTipsBothWays) {
  auto* seesaw = placed<Obj_QiaoQiaoBan>("Seesaw");
  seesaw->transform()->child(0)->setLocalEulerAngles({20, 0, 0});
  seesaw->Speed = 30;
  seesaw->MaxRota = 10;
  frames(30);
  EXPECT_FALSE(seesaw->left);
  frames(50);
  EXPECT_TRUE(seesaw->left);
}

TEST_F(LevelObjectsTest, HammerSwingsBetweenItsEnds) {
  auto* hammer = placed<Hammer>("Hammer");
  hammer->transform()->child(0)->setLocalEulerAngles({0, 180, 0});
  // Both start beyond the opposite extreme, so the first sample replaces them.
  float lo = 360, hi = 0;
  bool turned = false;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    float y = hammer->body->localEulerAngles().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    turned = turned || !hammer->left;
  }
  EXPECT_TRUE(turned);
  // Each step covers a share of the way left, so the hammer slows near an end and has to turn a
  // little before it. The bounds put the turn within 3.5 degrees of 135 and, mirrored about 180,
  // of 225.
  EXPECT_GT(lo, 134);
  EXPECT_LE(lo, 138.5f);
  EXPECT_LT(hi, 226);
  EXPECT_GE(hi, 221.5f);
}

// The swing goes on from where the body is, also when something else turned it between two frames.
TEST_F(LevelObjectsTest, HammerSwingsOnFromABodyTurnedBetweenFrames) {
  auto* hammer = placed<Hammer>("Hammer");
  Transform* body = hammer->transform()->child(0);
  body->setLocalEulerAngles({0, 180, 0});
  frames(10);
  // The expected value below is a step towards the left end, so it means nothing if the hammer has
  // already turned.
  ASSERT_TRUE(hammer->left);
  body->setLocalEulerAngles({0, 200, 0});
  frames(1);
  // One frame's step towards the left end (135) from 200: a thirtieth of the way at Speed 2, 60 frames a
  // second.
  const float t = 2.0f * Time::deltaTime();
  // From 200 the step is -65 / 30, giving about 197.8. A hammer that kept its own angle would land
  // below 180 instead.
  EXPECT_NEAR(body->localEulerAngles().y, 200 + (135 - 200) * t, 1e-3f);
}

TEST_F(LevelObjectsTest, SpringThrowsTheBallWhateverItsMass) {
  makeRoot(1);
  GameObject* go = GameObject::create("Spring");
  auto* spring = go->addComponent<Obj_Spring>();
  spring->addForce = {0, 8, 2};
  auto* body = root->_playerBall->getComponent<Rigidbody>();
  body->setVelocity({0, 0, 0});
  spring->onTriggerEnter(ballCollider());
  EXPECT_TRUE(spring->isEat);
  frames(2);
  // The 8 in addForce acts as a change of speed; the margin down to 6 leaves room for two frames
  // of falling.
  EXPECT_GT(body->velocity().y, 6);
  spring->onTriggerExit(ballCollider());
  EXPECT_FALSE(spring->isEat);
  EXPECT_EQ(play->sounds, (std::vector<std::string>{"Trampoline"}));
}

TEST_F(LevelObjectsTest, BoxFallingIntoTheDeadZoneGoes) {
  makeRoot(1);
  GameObject* box = GameObject::create("Box");
  box->addComponent<Rigidbody>()->setMass(10);
  box->addComponent<BoxCollider>();
  box->addComponent<Obj_Box>();
  // Three metres up, the box starts clear of the zone and has to fall in. Under ordinary gravity
  // that takes about 0.8 s of the 2 s given.
  box->transform()->setPosition(root->_deadCollider->transform()->position() + Vector3{0, 3, 0});
  Ref<GameObject> ref(box);
  frames(120);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace rr::test
