// Contact messages: triggers, landing and rolling off, compound bodies, moving platforms, and
// objects that end themselves inside a callback.
#include <cmath>

#include "tests/engine/physics/physics_scene.hpp"

namespace rr::test {
namespace {

using ContactTest = PhysicsScene;

// Lets one test body run with the trigger on either side of the pair, the resting gate or the
// moving ball, because both sides have to get the same messages whichever of them carries the
// flag.
struct TriggerCase {
  const char* name;
  bool ballIsTrigger;  // else the box is
};
class TriggerTest : public PhysicsScene, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, APassingBallEntersAndExitsOnce) {
  GameObject* gate = box("Gate", {0, 0, 5}, {2, 2, 2});
  Rigidbody* rb = ball({0, 0, 0});
  // Without gravity the ball keeps its height and speed, so its path is known: 5 m/s over 100
  // steps ends at z 10, which makes a step 0.02 s.
  rb->setUseGravity(false);
  rb->setVelocity({0, 0, 5});
  (GetParam().ballIsTrigger ? rb->gameObject()->getComponent<Collider>() : gate->getComponent<Collider>())
      ->setTrigger(true);
  auto* atGate = gate->addComponent<Recorder>();
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  steps(100);
  for (Recorder* r : {atGate, atBall}) {
    EXPECT_EQ(r->count("triggerEnter"), 1);
    EXPECT_EQ(r->count("triggerExit"), 1);
    // The gate spans z 4 to 6 and the ball's radius is 0.5, so they overlap from z 3.5 to 6.5. At
    // 0.1 m a step that is about 30 steps, well above the 5 asked for.
    EXPECT_GT(r->count("triggerStay"), 5);
    // sequence() folds a run of equal messages into one entry, so the many stays count once and
    // only the order is compared.
    EXPECT_EQ(r->sequence(), (std::vector<std::string>{"triggerEnter", "triggerStay", "triggerExit"}));
    EXPECT_EQ(r->count("collisionEnter"), 0);
  }
  EXPECT_EQ(atBall->events[0].other, "Gate");
  EXPECT_NEAR(rb->position().z, 10, 1e-3f);  // passed straight through
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerTest,
                         ::testing::Values(TriggerCase{"static trigger", false},
                                           TriggerCase{"trigger ball", true}),
                         [](const auto& info) {
                           // googletest takes only letters, digits and underscores in these names,
                           // so the readable ones in the cases, which have spaces, cannot be used
                           // directly.
                           return info.param.ballIsTrigger ? "TriggerBall" : "StaticTrigger";
                         });

TEST_F(ContactTest, StaticTriggersIgnoreStaticColliders) {
  ground();
  // The coin reaches from y -0.5 to 0.5 and so cuts into the ground, whose top is at 0. They do
  // overlap, and the silence comes from neither having a rigid body.
  GameObject* coin = box("Coin", {0, 0, 0}, {1, 1, 1});
  coin->getComponent<Collider>()->setTrigger(true);
  auto* r = coin->addComponent<Recorder>();
  steps(10);
  EXPECT_TRUE(r->events.empty());
}

TEST_F(ContactTest, LandingAndRollingOffGivesEnterStayExit) {
  GameObject* floor = box("Platform", {0, -0.5f, 0}, {2, 1, 2});
  Rigidbody* rb = ball({0, 2, 0});
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  auto* atFloor = floor->addComponent<Recorder>();
  // The fall of 1.5 m takes about 0.55 s, or 28 of these 60 steps. The ball then lies still for
  // the remaining ones, which supply most of the stays counted at the end.
  steps(60);
  ASSERT_EQ(atBall->count("collisionEnter"), 1);
  const Recorder::Event& enter = atBall->events.front();
  EXPECT_EQ(enter.other, "Platform");
  ASSERT_FALSE(enter.contacts.empty());
  // The normal points toward whoever receives the message, so the platform gets the same contact
  // with y -1.
  EXPECT_NEAR(enter.contacts[0].normal.y, 1, 1e-3f);  // from the platform toward the ball
  EXPECT_NEAR(enter.contacts[0].point.y, 0, 0.02f);
  EXPECT_EQ(enter.contacts[0].thisCollider, rb->gameObject()->getComponent<Collider>());
  // Dropped 1.5 m: it hits at about 5.4 m/s, and the platform moves up relative to it.
  EXPECT_NEAR(enter.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  ASSERT_EQ(atFloor->count("collisionEnter"), 1);
  EXPECT_NEAR(atFloor->events.front().contacts[0].normal.y, -1, 1e-3f);
  EXPECT_EQ(atFloor->events.front().otherRigidbody, rb);

  // The platform ends at x 1, so at about 3 m/s the ball is over the edge after roughly a third of
  // a second and has time left to fall past y -1.
  rb->setVelocity({3, 0, 0});
  steps(60);
  EXPECT_LT(rb->position().y, -1);
  for (Recorder* r : {atBall, atFloor}) {
    EXPECT_EQ(r->sequence(), (std::vector<std::string>{"collisionEnter", "collisionStay", "collisionExit"}));
    EXPECT_EQ(r->count("collisionExit"), 1);
    EXPECT_GT(r->count("collisionStay"), 30);
    // An exit tells that the touch is over, so it has no contact points to give. Hooks must not
    // read contacts[0] there.
    EXPECT_TRUE(r->events.back().contacts.empty());
  }
}

TEST_F(ContactTest, ChildCollidersFormOneBodyReportedOnTheRigidBodysObject) {
  GameObject* floor = ground();
  // The Rigidbody sits on the parent and the colliders on two children, which are added after it
  // and still become parts of that one body.
  GameObject* body = GameObject::create("Body");
  body->transform()->setPosition({0, 3, 0});
  auto* rb = body->addComponent<Rigidbody>();
  GameObject* foot = GameObject::create("Foot", body->transform());
  foot->transform()->setLocalPosition({0, -0.5f, 0});
  auto* footCollider = foot->addComponent<BoxCollider>();
  GameObject* head = GameObject::create("Head", body->transform());
  head->transform()->setLocalPosition({0, 0.5f, 0});
  head->addComponent<SphereCollider>()->setRadius(0.3f);
  auto* atBody = body->addComponent<Recorder>();
  auto* atFoot = foot->addComponent<Recorder>();
  auto* atFloor = floor->addComponent<Recorder>();
  steps(100);

  EXPECT_EQ(footCollider->attachedRigidbody(), rb);
  // The foot's centre is 0.5 below the body and its half height another 0.5, so the body rests 1 m
  // above the ground and the foot at 0.5.
  EXPECT_NEAR(rb->position().y, 1.0f, 0.03f);  // resting on the foot, whose bottom is 1 m below
  EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.03f);
  // The object with the rigid body and the object with the touching collider each get the message
  // once. The head touches nothing, so thisCollider has to be the foot's.
  for (Recorder* r : {atBody, atFoot}) {
    ASSERT_EQ(r->count("collisionEnter"), 1);
    EXPECT_EQ(r->events.front().other, "Ground");
    EXPECT_EQ(r->events.front().contacts.at(0).thisCollider, footCollider);
  }
  ASSERT_EQ(atFloor->count("collisionEnter"), 1);
  EXPECT_EQ(atFloor->events.front().otherCollider, footCollider);
  EXPECT_EQ(atFloor->events.front().otherRigidbody, rb);
  // The other side is named after the collider's own object, Foot, and not after Body; the body is
  // found through otherRigidbody.
  EXPECT_EQ(atFloor->events.front().other, "Foot");
}

TEST_F(ContactTest, ATriggerOnAChildOfARigidBodyReportsToTheBodysObject) {
  GameObject* coin = box("Coin", {0, 0, 3}, {1, 1, 1});
  coin->getComponent<Collider>()->setTrigger(true);
  Rigidbody* rb = ball({0, 0, 0});
  rb->setUseGravity(false);
  GameObject* sensor = GameObject::create("Sensor", rb->transform());
  // The sensor rides 1 m ahead of the ball. After 40 steps at 2 m/s the ball is at z 1.6 and its
  // front at 2.1, short of the coin's face at 2.5, while the sensor's centre is at 2.6 and inside
  // it.
  sensor->transform()->setLocalPosition({0, 0, 1});
  sensor->addComponent<SphereCollider>()->setTrigger(true);
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  auto* atCoin = coin->addComponent<Recorder>();
  rb->setVelocity({0, 0, 2});
  steps(40);  // the sensor, 1 m ahead, reaches the coin first; the ball itself is still short of it
  ASSERT_GE(atBall->count("triggerEnter"), 1);
  // The hook on the ball's object hears what the sensor on its child met, while the coin is told
  // the name of the sensor itself.
  EXPECT_EQ(atBall->events.front().other, "Coin");
  EXPECT_EQ(atCoin->events.front().other, "Sensor");
  EXPECT_EQ(atCoin->events.front().otherRigidbody, rb);
  EXPECT_LT(rb->position().z, 2.0f);
}

// A trigger on the rigid body's own object shares its transform: the body writes its pose back there
// at every step, and the trigger must follow that write (the body alone may take its write as seen).
TEST_F(ContactTest, ATriggerOnTheRigidBodysOwnObjectMovesWithIt) {
  GameObject* wall = box("Wall", {0, 0, 3}, {4, 4, 1});
  Rigidbody* rb = ball({0, 0, 0});
  rb->setUseGravity(false);
  // The object now has two colliders: the solid sphere of 0.5 and this wider one, which only
  // detects.
  auto* sensor = rb->gameObject()->addComponent<SphereCollider>();
  sensor->setRadius(1.5f);
  sensor->setTrigger(true);
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  auto* atWall = wall->addComponent<Recorder>();
  rb->setVelocity({0, 0, 2});
  steps(40);  // the ball's own sphere would touch the wall at z 2, the sensor reaches it at z 1
  ASSERT_GE(atWall->count("triggerEnter"), 1);
  // The wall's face is at z 2.5 and the ball stops counting at z 1.6, so the solid sphere has not
  // arrived. A trigger left behind at the start would reach only to 1.5 and report nothing.
  EXPECT_EQ(atBall->events.front().what, "triggerEnter");
  EXPECT_EQ(atBall->events.front().other, "Wall");
  EXPECT_GT(rb->position().z, 0.5f);
}

TEST_F(ContactTest, MovingAColliderWithinItsRigidBodyMovesThatPart) {
  GameObject* stand = GameObject::create("Stand");
  // Kinematic, so gravity leaves the stand in place and what happens below comes from the board's
  // move alone.
  stand->addComponent<Rigidbody>()->setKinematic(true);
  GameObject* board = GameObject::create("Board", stand->transform());
  board->addComponent<BoxCollider>()->setSize({4, 0.5f, 4});
  GameObject* post = GameObject::create("Post", stand->transform());
  post->transform()->setLocalPosition({10, 0, 0});
  post->addComponent<BoxCollider>();
  Rigidbody* rb = ball({0, 0.75f, 0});
  steps(20);
  ASSERT_NEAR(rb->position().y, 0.75f, 0.02f);
  // The stand itself does not move, only one part within it. The body must take in the part's new
  // place, or the ball would go on resting on a board that is no longer there.
  board->transform()->setLocalPosition({0, -10, 0});
  // 30 steps are 0.6 s, a fall of about 1.8 m, which takes the ball from 0.75 just below -1.
  steps(30);
  EXPECT_LT(rb->position().y, -1);
  // The board reaches 2 m to each side, so a ray at x 1.5 still meets it while passing the ball,
  // whose radius is 0.5. Its new top is -10 + 0.25 = -9.75.
  auto hit = world().raycast({1.5f, 5, 0}, {0, -1, 0}, 30, LayerMask::kAll,
                             TriggerQuery::Ignore);  // beside the ball
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), board);
  EXPECT_NEAR(hit->point.y, -9.75f, 1e-3f);
}

TEST_F(ContactTest, AColliderPutBelowARigidBodyJoinsIt) {
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  GameObject* crate = box("Crate", {5, 3, 0}, {1, 1, 1});
  auto* atFloor = floor->addComponent<Recorder>();
  steps(10);
  // Until now the crate was a static collider hanging in the air. As a child of the ball it has to
  // leave the static world and become part of the moving body.
  crate->transform()->setParent(rb->transform(), false);
  // Places the crate's underside about 0.01 above the ground, so it touches down within the next
  // few steps.
  crate->transform()->setLocalPosition({2, 0.01f, 0});
  steps(10);
  ASSERT_GE(atFloor->count("collisionEnter"), 2);
  // Points into the events vector, so no step may run between finding the contact and reading it.
  const Recorder::Event* crateContact = nullptr;
  for (const auto& e : atFloor->events)
    if (e.other == "Crate") crateContact = &e;
  ASSERT_TRUE(crateContact);
  EXPECT_EQ(crateContact->otherRigidbody, rb);
}

// Moves its object each fixed step, as hammers and platforms are moved by game code.
class Mover : public Component {
 public:
  Vector3 velocity{0, 0, 0};
  int stepsLeft = 0;
  void fixedUpdate() override {
    // Moves the transform and tells the physics no velocity, so the physics has to work out the
    // motion from the change of place. The counter goes on below zero, which simply keeps the
    // object still.
    if (stepsLeft-- > 0)
      transform()->setPosition(transform()->position() + velocity * static_cast<float>(kStep));
  }
};

struct PlatformCase {
  const char* name;
  bool withRigidbody;
  Vector3 velocity;
};
class PlatformTest : public PhysicsScene, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformTest, AMovingPlatformCarriesARestingBall) {
  const PlatformCase& c = GetParam();
  GameObject* platform = box("Platform", {0, 0, 0}, {6, 0.5f, 6});
  if (c.withRigidbody) platform->addComponent<Rigidbody>()->setKinematic(true);
  Rigidbody* rb = ball({0, 0.75f, 0});
  // Lets the ball settle first. The recorder is added only after that, so it sees just the time in
  // which the platform moves.
  steps(30);
  auto* mover = platform->addComponent<Mover>();
  mover->velocity = c.velocity;
  mover->stepsLeft = 50;
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  steps(50);
  // The platform is 0.5 thick, so its top is 0.25 above its centre, and a resting ball's centre is
  // one radius, 0.5, above that.
  Vector3 top = platform->transform()->position() + Vector3{0, 0.25f, 0};
  EXPECT_NEAR(rb->position().y - top.y, 0.5f, 0.03f) << "on the platform";
  if (c.velocity.y > 0) {
    // 50 steps at 1 m/s raise the platform by 1 m, from 0 to 1, so the ball should be near 1.75.
    EXPECT_GT(rb->position().y, 1.6f) << "lifted";
  }
  if (c.velocity.x > 0) {
    // Friction has to take the ball along, though not fully. The platform goes 2 m and reaches 3 m
    // to each side, so a ball that lags behind still lies on it.
    EXPECT_GT(rb->position().x, 0.3f) << "dragged along";
  }
  EXPECT_EQ(atBall->count("collisionExit"), 0);
  // Bounds the speed, so that a platform which throws the ball up instead of carrying it fails
  // even if the ball is back in place by now.
  EXPECT_LT(glm::length(rb->velocity()), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlatformTest,
                         ::testing::Values(PlatformCase{"collider, up", false, {0, 1, 0}},
                                           PlatformCase{"collider, sideways", false, {2, 0, 0}},
                                           PlatformCase{"kinematic body, up", true, {0, 1, 0}},
                                           PlatformCase{"kinematic body, sideways", true, {2, 0, 0}}),
                         [](const auto& info) {
                           return std::string(info.param.withRigidbody ? "Kinematic" : "Collider") +
                                  (info.param.velocity.y > 0 ? "Up" : "Sideways");
                         });

TEST_F(ContactTest, PlacingAColliderFarAwayDoesNotFlingWhatTouchedIt) {
  GameObject* floor = box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  box("Far", {0, -0.5f, 500}, {4, 1, 4});
  Rigidbody* rb = ball({0, 0.5f, 0});
  steps(20);
  // A jump of 100 m within one step would be 5000 m/s if it were read as motion like the small
  // steps of Mover, and friction would pass that on to the ball. It has to count as a placement
  // instead.
  floor->transform()->setPosition({0, -0.5f, 100});  // a level piece put in its place
  steps(1);
  // One step of free fall adds about 0.2 m/s, so the limit of 1 leaves room for that and for
  // nothing else.
  EXPECT_LT(glm::length(rb->velocity()), 1);
}

// Three ways to end an object that differ in what is left: Destroy frees it later,
// DestroyImmediate at once in the middle of the callback, and Deactivate keeps it alive but out of
// the world.
enum class Ending { Destroy, DestroyImmediate, Deactivate };
struct EndCase {
  const char* name;
  Ending how;
  bool ballEndsItself;  // else the ground ends the ball
};
class EndInCallbackTest : public PhysicsScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndInCallbackTest, AnObjectEndedInsideAContactCallbackGetsNoMoreMessages) {
  const EndCase& c = GetParam();
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 1, 0});
  GameObject* ballObject = rb->gameObject();
  // Turns null once the object is gone, so it can be asked about afterwards, when the plain
  // pointer must not be used any more.
  Ref<GameObject> ballRef(ballObject);
  // Receivers on one object are called in the order they were added, so the first one can end the
  // ball before the second has had its turn.
  auto* first = ballObject->addComponent<Recorder>();
  auto* second = ballObject->addComponent<Recorder>();
  auto* atFloor = floor->addComponent<Recorder>();
  auto end = [&c, ballObject] {
    if (c.how == Ending::Destroy) destroy(ballObject);
    if (c.how == Ending::DestroyImmediate) destroyImmediate(ballObject);
    if (c.how == Ending::Deactivate) ballObject->setActive(false);
  };
  // Counted out here: with an immediate destroy the recorders themselves are gone.
  std::size_t firstEvents = 0, secondEvents = 0;
  first->then = [&](Recorder&, const std::string& what) {
    ++firstEvents;
    if (c.ballEndsItself && what == "collisionEnter") end();
  };
  second->then = [&](Recorder&, const std::string&) { ++secondEvents; };
  atFloor->then = [&](Recorder&, const std::string& what) {
    if (!c.ballEndsItself && what == "collisionEnter") end();
  };

  steps(60);
  EXPECT_EQ(ballRef.get() == nullptr, c.how != Ending::Deactivate);
  // When the ground ends the ball, not even the first recorder is called: the ground's side of the
  // pair is told first, and the rest of that delivery is dropped.
  EXPECT_EQ(firstEvents, c.ballEndsItself ? 1u : 0u);
  EXPECT_EQ(secondEvents, 0u);
  // The ground is still told of the enter in all six cases. The exit is left out even for the ball
  // that was only deactivated.
  ASSERT_EQ(atFloor->events.size(), 1u);  // the enter, and no exit for an ended object
  EXPECT_EQ(atFloor->events[0].what, "collisionEnter");
}

INSTANTIATE_TEST_SUITE_P(Ways, EndInCallbackTest,
                         ::testing::Values(EndCase{"destroy self", Ending::Destroy, true},
                                           EndCase{"destroy self now", Ending::DestroyImmediate, true},
                                           EndCase{"deactivate self", Ending::Deactivate, true},
                                           EndCase{"destroyed by the other", Ending::Destroy, false},
                                           EndCase{"destroyed now by the other", Ending::DestroyImmediate,
                                                   false},
                                           EndCase{"deactivated by the other", Ending::Deactivate, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::string out;
                           // Set at the start and after each space, so a letter that begins a word
                           // is made upper case and the space is dropped: "destroy self now"
                           // becomes DestroySelfNow.
                           bool up = true;
                           for (char ch : name) {
                             if (ch == ' ') {
                               up = true;
                               continue;
                             }
                             out += up ? static_cast<char>(std::toupper(ch)) : ch;
                             up = false;
                           }
                           return out;
                         });

// The receivers of a pair are found when it begins and kept while it lasts: what happens to them in
// the meantime must still be seen.
TEST_F(ContactTest, AReceiverDestroyedDuringAContactGetsNoMoreWhileTheOthersGoOn) {
  ground();
  Rigidbody* rb = ball({0, 0.6f, 0});
  // Three receivers in a row, so that one can be lost before and one after the middle recorder,
  // whose count must not suffer from either.
  auto* first = rb->gameObject()->addComponent<Recorder>();
  auto* second = rb->gameObject()->addComponent<Recorder>();
  auto* third = rb->gameObject()->addComponent<Recorder>();
  steps(20);
  ASSERT_EQ(second->count("collisionEnter"), 1);
  const int stays = second->count("collisionStay");
  Ref<Recorder> firstRef(first), thirdRef(third);
  destroy(first);  // its memory goes at the end of the frame
  steps(1);
  EXPECT_FALSE(firstRef);
  // The one before it ends it in the middle of a message: its memory goes at once.
  int thirdCalls = 0;
  third->then = [&](Recorder&, const std::string&) { ++thirdCalls; };
  // Runs before the third recorder's turn in the same message, so the delivery must notice that
  // the next receiver in its kept list has just been freed.
  second->then = [&](Recorder&, const std::string&) {
    if (Recorder* t = thirdRef.get()) destroyImmediate(t);
  };
  steps(3);
  EXPECT_FALSE(thirdRef);
  EXPECT_EQ(thirdCalls, 0);
  // One step after the first recorder was destroyed and three with the third being removed make
  // four more stays.
  EXPECT_EQ(second->count("collisionStay"), stays + 4) << "the others take every stay";
}

TEST_F(ContactTest, AComponentAddedDuringAContactGetsItsMessagesFromTheNextOn) {
  ground();
  Rigidbody* rb = ball({0, 0.6f, 0});
  auto* first = rb->gameObject()->addComponent<Recorder>();
  steps(20);
  Recorder* added = nullptr;
  first->then = [&](Recorder& self, const std::string& what) {
    // Acts on one stay only: once added is set, later calls return early and do not add another
    // component.
    if (what != "collisionStay" || added) return;
    added = self.gameObject()->addComponent<Recorder>();  // from inside a message
  };
  steps(1);
  ASSERT_NE(added, nullptr);
  // The receivers of a message under way stay as they were when it began, so the new one has to
  // wait for the next step.
  EXPECT_TRUE(added->events.empty()) << "not the message it was added in";
  first->then = nullptr;
  Recorder* late = rb->gameObject()->addComponent<Recorder>();  // between steps
  steps(5);
  for (Recorder* r : {added, late}) {
    // The contact began before these two existed, and no enter is made up for them afterwards. A
    // component added late has to cope with a stay, or an exit, as its first message.
    EXPECT_EQ(r->count("collisionEnter"), 0);
    EXPECT_EQ(r->count("collisionStay"), 5);
  }
  rb->transform()->setPosition({0, 5, 0});  // lifted off
  steps(1);
  for (Recorder* r : {added, late}) EXPECT_EQ(r->count("collisionExit"), 1);
}

TEST_F(ContactTest, AnObjectDeactivatedDuringAContactGetsNothingUntilItIsBack) {
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  auto* atBall = rb->gameObject()->addComponent<Recorder>();
  auto* atFloor = floor->addComponent<Recorder>();
  steps(10);
  // Takes the ball's collider out of the world while it touches the ground, which ends the contact
  // without a message to either side.
  rb->gameObject()->setActive(false);
  std::size_t ballSeen = atBall->events.size();
  steps(5);
  EXPECT_EQ(atBall->events.size(), ballSeen) << "nothing while inactive";
  EXPECT_EQ(atFloor->count("collisionExit"), 0) << "no exit from a collider that left the world";
  rb->gameObject()->setActive(true);
  steps(5);
  EXPECT_EQ(atBall->count("collisionEnter"), 2) << "a new contact once back";
  // The ball had one enter and otherwise stays, so ballSeen - 1 is the number of stays from
  // before. More than that means stays came in again after the return.
  EXPECT_GT(atBall->count("collisionStay"), static_cast<int>(ballSeen) - 1);
  EXPECT_EQ(atFloor->count("collisionEnter"), 2);
  // Two enters follow with no exit between them, so code that counts what touches it cannot rely
  // on the exit when objects are switched off.
  EXPECT_EQ(atFloor->sequence(),
            (std::vector<std::string>{"collisionEnter", "collisionStay", "collisionEnter", "collisionStay"}));
}

class Thrower : public Component {
 public:
  // Throws out of a hook that the physics step calls, which would end the step if the exception
  // were let through.
  void onCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactTest, AFailingHookIsLoggedAndDeliveryGoesOn) {
  ground();
  Rigidbody* rb = ball({0, 1, 0});
  rb->gameObject()->addComponent<Thrower>();
  // Added after the throwing component and so called after it: its enter shows that the rest of
  // the receivers are still served.
  auto* after = rb->gameObject()->addComponent<Recorder>();
  // Has to exist before the steps run, since the landing that sets off the message happens within
  // them.
  log::Capture capture;
  steps(40);
  EXPECT_TRUE(capture.contains("on 'Ball' failed in onCollisionEnter: boom"));
  EXPECT_EQ(after->count("collisionEnter"), 1);
}

TEST_F(ContactTest, ADisabledColliderLeavesTheWorld) {
  GameObject* floor = ground();
  Rigidbody* rb = ball({0, 0.5f, 0});
  steps(10);
  // Only the collider is switched off and its object stays active, so the ball loses its support
  // where it lies and starts to fall.
  floor->getComponent<Collider>()->setEnabled(false);
  steps(30);
  EXPECT_LT(rb->position().y, -1);
  floor->getComponent<Collider>()->setEnabled(true);
  rb->transform()->setPosition({0, 0.5f, 0});
  // After 0.6 s of falling the ball moves at nearly 6 m/s. Setting the position alone would leave
  // that speed and drive it into the ground that has just come back.
  rb->setVelocity({0, 0, 0});
  steps(30);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace rr::test
