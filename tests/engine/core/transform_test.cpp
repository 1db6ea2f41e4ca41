// Transform: world and local values, re-parenting, directions, sibling order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/same_bits.hpp"
#include "tests/support/expect_near.hpp"

namespace rr {
namespace {

using test::expectNear;

// Gives each test its own Engine, since googletest builds a new fixture per test: scenes, names
// and change lists start empty. The objects go into that engine's scene through
// GameObject::create, without being handed an engine, so the member has to exist before a test
// body runs. It also outlives the locals of that body, which is why the tests that set a watch
// take it off again before they return.
class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

// Scale is applied first, then the turn, then the move. Local (0,0,1) doubles to (0,0,2), the 90
// degree yaw carries forward onto world right, giving (2,0,0), and the parent's (10,0,0) makes it
// (12,0,0).
TEST_F(TransformTest, ChildWorldValuesFollowTheParent) {
  auto* parent = GameObject::create("p")->transform();
  auto* child = GameObject::create("c", parent)->transform();
  parent->setPosition({10, 0, 0});
  parent->setEulerAngles({0, 90, 0});
  parent->setLocalScale({2, 2, 2});
  child->setLocalPosition({0, 0, 1});
  expectNear(child->position(), {12, 0, 0});
  expectNear(child->forward(), vec3::right);
  expectNear(child->lossyScale(), {2, 2, 2});
  // The way back undoes the same steps in reverse. The offset from the parent is (0,0,-4); the
  // parent's right points along world -Z, so that is 4 along its right, and halving it for the
  // scale gives local (2,0,0).
  child->setPosition({10, 0, -4});
  expectNear(child->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldValues) {
  auto* parent = GameObject::create("p")->transform();
  parent->setPosition({5, 0, 0});
  parent->setEulerAngles({0, 180, 0});
  auto* a = GameObject::create("a")->transform();
  a->setPosition({6, 1, 0});
  // With true the world pose stays and the local one is worked out anew: the offset (1,1,0) seen
  // from a parent turned by 180 degrees has its x flipped, giving (-1,1,0).
  a->setParent(parent, true);
  expectNear(a->position(), {6, 1, 0});
  expectNear(a->localPosition(), {-1, 1, 0});
  expectNear(a->forward(), vec3::forward);
  auto* b = GameObject::create("b")->transform();
  b->setLocalPosition({1, 0, 0});
  // With false the local values stay and the world pose jumps: local (1,0,0) below the half-turned
  // parent lies at 5 - 1 = 4 on world x.
  b->setParent(parent, false);
  expectNear(b->position(), {4, 0, 0});
  // Leaving out the second argument keeps world values. Had the local (1,0,0) been kept instead,
  // the object would now be at x 1 and not 4.
  b->setParent(nullptr);
  expectNear(b->position(), {4, 0, 0});
  EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingRefusesCycles) {
  auto* a = GameObject::create("a")->transform();
  auto* b = GameObject::create("b", a)->transform();
  // Making a child the parent of its own parent would close a loop and leave walks up the parent
  // chain without an end. The call is refused quietly: nothing is thrown and both links stay as
  // they were.
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

// The path names every ancestor from the root and follows re-parenting; find() takes it back.
TEST_F(TransformTest, PathNamesTheAncestorsFromTheRoot) {
  auto* canvas = GameObject::create("Canvas");
  auto* panel = GameObject::create("Panel", canvas->transform());
  auto* button = GameObject::create("Button", panel->transform());
  EXPECT_EQ(canvas->path(), "Canvas");
  EXPECT_EQ(button->path(), "Canvas/Panel/Button");
  EXPECT_EQ(GameObject::find(button->path()), button);
  // The path is compared again after each move in the tree, so one remembered from the earlier
  // place would show here.
  button->transform()->setParent(canvas->transform());
  EXPECT_EQ(button->path(), "Canvas/Button");
  button->transform()->setParent(nullptr);
  EXPECT_EQ(button->path(), "Button");
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
  auto* t = GameObject::create("t")->transform();
  t->setEulerAngles({0, 90, 0});
  t->rotate(vec3::right, 90, Space::Self);  // about its own right, which is world -Z
  expectNear(t->forward(), vec3::down);
  // Starts over from no turn, so that the world-space angles below can be read back as plain yaw.
  t->setRotation(math::identity());
  t->rotate({0, 45, 0}, Space::World);
  EXPECT_NEAR(t->eulerAngles().y, 45, 1e-3f);
  // The pivot is where the object already stands, so only the turn changes: 45 + 90 = 135 degrees
  // of yaw.
  t->rotateAround({0, 0, 0}, vec3::up, 90);
  EXPECT_NEAR(t->eulerAngles().y, 135, 1e-3f);
}

TEST_F(TransformTest, LookAtAndPointConversions) {
  auto* t = GameObject::create("t")->transform();
  t->setPosition({0, 0, 0});
  // Facing straight backward can be reached by a yaw or by tipping over the right axis. Right
  // ending up as left, checked last, tells that it was the yaw and that up stayed up.
  t->lookAt(Vector3{0, 0, -5});
  expectNear(t->forward(), vec3::back);
  expectNear(t->transformPoint({0, 0, 1}), {0, 0, -1});
  expectNear(t->inverseTransformPoint({0, 0, -3}), {0, 0, 3});
  expectNear(t->transformDirection(vec3::right), vec3::left);
}

// The world-to-local matrix is kept until the pose changes: each way of changing it must be seen.
TEST_F(TransformTest, PointsIntoAParentFollowEveryChangeOfItsPose) {
  auto* grand = GameObject::create("grand")->transform();
  auto* parent = GameObject::create("parent", grand)->transform();
  auto* child = GameObject::create("child", parent)->transform();
  const Vector3 world{1, 2, 3};
  // Placing the child goes through the parent's world-to-local matrix, and reading its position
  // goes through the local-to-world one. If the first is out of date the two no longer cancel:
  // after the move to x 5, an old inverse would leave the child's local position at (1,2,3) and so
  // put it at (6,2,3) instead of (1,2,3).
  auto expectPlaced = [&](const char* after) {
    child->setPosition(world);
    expectNear(child->position(), world);
    expectNear(parent->transformPoint(parent->inverseTransformPoint(world)), world);
    EXPECT_NEAR(glm::distance(child->localPosition(), parent->inverseTransformPoint(world)), 0, 1e-5f)
        << after;
  };
  // This first call makes the parent's inverse while nothing has changed, so the next change finds
  // a kept matrix that it has to drop. Each later call does the same for the change after it.
  expectPlaced("nothing");
  parent->setLocalPosition({5, 0, 0});
  expectPlaced("a move");
  parent->setLocalEulerAngles({0, 90, 0});
  expectPlaced("a turn");
  parent->setLocalScale({2, 2, 2});
  expectPlaced("a scale");
  // Nothing on the parent itself is written here, so the change has to reach it from above.
  grand->setPosition({0, -4, 0});
  expectPlaced("the grandparent's move");
  auto* other = GameObject::create("other")->transform();
  other->setPosition({-7, 0, 0});
  // Local values are kept, so the parent's world pose changes with the link alone: its local
  // (5,0,0) now counts from (-7,0,0) and it lands at (-2,0,0).
  parent->setParent(other, false);
  expectPlaced("a new parent");
}

TEST_F(TransformTest, SiblingOrderAndChangeCount) {
  auto* p = GameObject::create("p")->transform();
  auto* a = GameObject::create("a", p)->transform();
  auto* b = GameObject::create("b", p)->transform();
  EXPECT_EQ(a->siblingIndex(), 0);
  a->setAsLastSibling();
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(a->siblingIndex(), 1);
  // An index past the end is brought down to the last place: with two children, 5 becomes 1.
  b->setSiblingIndex(5);
  EXPECT_EQ(p->child(1), b);
  auto before = a->changeCount();
  // A child's count rises when its parent moves, though its own local values are untouched, so
  // code comparing counts also notices changes of the world pose.
  p->setPosition({1, 0, 0});
  EXPECT_GT(a->changeCount(), before);
}

// Asking for the turn that faces a direction gives, to the bit, the local rotation setForward leaves,
// below a turned parent and at the root, and moves nothing.
TEST_F(TransformTest, TheRotationFacingADirectionIsWhatSetForwardLeaves) {
  auto* parent = GameObject::create("p")->transform();
  // A turn on all three axes keeps local and world rotation well apart, so a result left in world
  // space would not match.
  parent->setEulerAngles({10, 35, -20});
  auto* child = GameObject::create("c", parent)->transform();
  auto* root = GameObject::create("r")->transform();
  // The directions take in the awkward ones: not of unit length, straight back, almost parallel to
  // up, and one with a negative zero.
  const Vector3 directions[] = {{0.3f, -0.2f, 0.9f}, {-1, 0, 0}, {0, 0, -2}, {0.001f, 1, 0}, {0, -0.0f, 1}};
  for (Transform* t : {child, root}) {
    for (const Vector3& d : directions) {
      auto before = t->changeCount();
      // The question is asked before setForward is called, and both start from the rotation the
      // previous direction left. The answer is normalized here because the rotation setForward
      // leaves is compared in that form.
      Quaternion facing = math::normalized(t->localRotationFacing(d));
      EXPECT_EQ(t->changeCount(), before);
      t->setForward(d);
      const Quaternion& set = t->localRotation();
      // Compared without a tolerance, component by component. Note that == takes 0.0 and -0.0 as
      // equal.
      EXPECT_TRUE(facing.x == set.x && facing.y == set.y && facing.z == set.z && facing.w == set.w)
          << t->name() << " facing " << d.x << " " << d.y << " " << d.z;
    }
  }
}

// The world position, turn and matrix are each made on their own when asked for; whatever was asked
// first and whatever changed (the object, its parent, its grandparent, its parent itself), each gives
// the bits the whole matrix product gives.
TEST_F(TransformTest, WorldValuesAskedForInAnyOrderHaveTheBitsOfTheMatrixProduct) {
  auto* grand = GameObject::create("g")->transform();
  auto* parent = GameObject::create("p", grand)->transform();
  auto* child = GameObject::create("c", parent)->transform();
  auto* other = GameObject::create("o")->transform();
  other->setPosition({-7.25f, 0.5f, 3});
  other->setEulerAngles({0, -47, 12});
  grand->setPosition({1.1f, -2.3f, 0.7f});
  grand->setEulerAngles({13, 71, -9});
  parent->setLocalScale({1.5f, 0.75f, 2});
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes are applied in this order and pile up: none is undone before the next, nor between
  // the rounds of the outer loop. Each case therefore starts with the values the checks of the
  // case before it asked for, which is what a change must make out of date.
  const Change changes[] = {
      {"nothing", [] {}},
      {"the child's move",
       [&] {
         child->setLocalPosition({0.3f, -1.7f, 2.9f});
       }},
      {"the child's turn",
       [&] {
         child->setLocalEulerAngles({-33, 8, 100});
       }},
      {"the child's scale",
       [&] {
         child->setLocalScale({3, 1, 0.5f});
       }},
      {"the child placed in world space",
       [&] {
         // The parent's inverse turns this into a local position. The expected product below is
         // built from that resulting local value, so rounding in the conversion does not disturb
         // the comparison.
         child->setPosition({4, 5, -6});
       }},
      {"the child turned in world space",
       [&] {
         child->setRotation(math::euler({20, -30, 40}));
       }},
      {"the parent's move",
       [&] {
         parent->setLocalPosition({-0.9f, 0.2f, 5.5f});
       }},
      {"the parent's turn", [&] { parent->rotate(vec3::up, 23.5f, Space::Self); }},
      {"the parent's scale",
       [&] {
         parent->setLocalScale({0.25f, 4, 1});
       }},
      {"the grandparent's move",
       [&] {
         grand->setPosition({9, 8, -7});
       }},
      {"the grandparent's turn",
       [&] {
         grand->setEulerAngles({-5, 190, 33});
       }},
      {"a new parent, world values kept", [&] { child->setParent(other, true); }},
      {"back, local values kept", [&] { child->setParent(parent, false); }},
      {"the parent a root", [&] { parent->setParent(nullptr, true); }},
  };
  // Asked for first: the position, the turn, the matrix, the inverse.
  for (int first = 0; first < 4; ++first) {
    for (const Change& change : changes) {
      change.apply();
      // The value asked for first is made while the others are still out of date. Making one must
      // not mark the others as current, or the checks below would read old values.
      switch (first) {
        case 0:
          (void)child->position();
          break;
        case 1:
          (void)child->rotation();
          break;
        case 2:
          (void)child->localToWorldMatrix();
          break;
        default:
          (void)child->worldToLocalMatrix();
          break;
      }
      Matrix4 product{1.0f};
      Quaternion turn = math::identity();
      std::vector<const Transform*> chain;
      // Collected anew for each change, root first, because the changes also alter the links:
      // child, parent and grandparent make three, while a child placed under the other object has
      // a chain of two.
      for (const Transform* t = child; t; t = t->parent()) chain.insert(chain.begin(), t);
      for (const Transform* t : chain) {
        // The root's matrix is taken as it is and not multiplied onto the identity. That product
        // would be equal in value but not in bits, since adding 0.0 to -0.0 gives 0.0.
        product = t == chain.front()
                      ? math::trs(t->localPosition(), t->localRotation(), t->localScale())
                      : product * math::trs(t->localPosition(), t->localRotation(), t->localScale());
        // Normalized after each link and not once at the end, as the rounding differs between the
        // two and the last bits would not agree. The root's own rotation is used unchanged.
        turn = t == chain.front() ? t->localRotation() : glm::normalize(turn * t->localRotation());
      }
      const std::string at = std::string(change.what) + ", asked first: " + std::to_string(first);
      // Column 3 of a glm matrix holds the translation, so the position made on its own has to
      // match that column exactly.
      EXPECT_TRUE(math::sameBits(child->position(), Vector3(product[3]))) << at;
      EXPECT_TRUE(math::sameBits(child->rotation(), turn)) << at;
      const Matrix4& m = child->localToWorldMatrix();
      for (int c = 0; c < 4; ++c) EXPECT_TRUE(math::sameBits(m[c], product[c])) << at << ", column " << c;
      // Asked again now that the matrix surely exists: the position must not depend on whether it
      // was made alone or can be read from the matrix.
      EXPECT_TRUE(math::sameBits(child->position(), Vector3(m[3]))) << at;
      EXPECT_TRUE(math::sameBits(grand->position(), Vector3(grand->localToWorldMatrix()[3]))) << at;
      // Fixes the inverse to the very bits glm::inverse gives, so a faster route for moved, turned
      // and scaled objects would fail here if it rounds differently.
      const Matrix4 inverse = glm::inverse(m);
      for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(math::sameBits(child->worldToLocalMatrix()[c], inverse[c])) << at;
    }
  }
}

// A watcher (the physics world) learns of its transforms' changes from the scene's list, each
// transform once with what changed: a position change alone lets it take the short path, so any
// other change must show.
struct ChangeCase {
  const char* name;
  std::function<void(Transform& watched, Transform& holder)> change;
  std::uint8_t kinds;  // 0: not listed
};
// Joins the engine fixture with a ChangeCase, so each case runs as a test of its own in a new
// engine and no pending change leaks into the next.
class ChangeListTest : public TransformTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeListTest, AWatchedTransformIsListedOnceWithWhatChanged) {
  auto* holder = GameObject::create("holder")->transform();
  auto* watched = GameObject::create("watched", holder)->transform();
  auto* other = GameObject::create("other")->transform();  // not watched
  // Only its address is used, to mark the transform as watched; the test does not read the value.
  int record = 0;
  watched->setWatch(&record);
  // Empties the list first, so that what is taken later comes from the case's change and not from
  // the setup.
  engine.scene().takeChangedTransforms([](Transform*, std::uint8_t) {});
  GetParam().change(*watched, *holder);
  // Happens in each case and must not show up, as nobody watches this transform.
  other->setPosition({1, 2, 3});
  std::vector<std::pair<Transform*, std::uint8_t>> listed;
  engine.scene().takeChangedTransforms(
      [&](Transform* t, std::uint8_t kinds) { listed.emplace_back(t, kinds); });
  if (GetParam().kinds == 0) {
    EXPECT_TRUE(listed.empty());
  } else {
    // ASSERT and not EXPECT, because reading listed[0] from an empty vector would be undefined.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, watched);
    // Compared for equality, so a kind reported too many fails as well: a plain move marked kOther
    // would cost the watcher its short path.
    EXPECT_EQ(listed[0].second, GetParam().kinds);
  }
  EXPECT_FALSE(engine.scene().hasChangedTransforms());
  // The record is a local of this test while the transform lives on in the fixture's engine, so
  // the pointer is taken back before it dangles.
  watched->setWatch(nullptr);
}

// Two flags that are joined with | when both kinds happen. As constants they also fit the
// std::uint8_t field inside braces, where an int known only at run time would be refused as
// narrowing.
constexpr std::uint8_t kMoved = Transform::kPositionChange, kOther = Transform::kOtherChange;
// kMoved stands for a position written on the watched transform itself. A holder's move, a new
// parent and even a new layer, which leaves the pose alone, are all reported as kOther.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeListTest,
    ::testing::Values(
        ChangeCase{"Position",
                   [](Transform& t, Transform&) {
                     t.setPosition({1, 0, 0});
                   },
                   kMoved},
        ChangeCase{"LocalPositionTwice",
                   [](Transform& t, Transform&) {
                     t.setLocalPosition({1, 0, 0});
                     // A second move while the first is still pending adds no second entry and no
                     // new kind.
                     t.setLocalPosition({2, 0, 0});
                   },
                   kMoved},
        ChangeCase{"Rotation", [](Transform& t, Transform&) { t.setRotation(math::euler(0, 30, 0)); },
                   kOther},
        ChangeCase{"PositionThenScale",
                   [](Transform& t, Transform&) {
                     t.setPosition({1, 0, 0});
                     t.setLocalScale({2, 2, 2});
                   },
                   kMoved | kOther},
        ChangeCase{"PositionAndRotation",
                   [](Transform& t, Transform&) {
                     t.setPositionAndRotation({1, 0, 0}, math::euler(0, 30, 0));
                   },
                   kMoved | kOther},
        ChangeCase{"HolderMoved",
                   [](Transform&, Transform& h) {
                     // The watched transform's world position changes here too, yet its own values
                     // were not written, so the short path is not offered.
                     h.setPosition({0, 5, 0});
                   },
                   kOther},
        ChangeCase{"Reparented", [](Transform& t, Transform&) { t.setParent(nullptr); }, kOther},
        ChangeCase{"Layer", [](Transform& t, Transform&) { t.gameObject()->setLayer(3); }, kOther},
        ChangeCase{"WrittenByTheWatcher",
                   [](Transform& t, Transform&) {
                     // The watcher already knows what it wrote. Listing it would hand the
                     // watcher's own result back to it as if it were news.
                     t.setPositionAndRotationAsWatcher({1, 0, 0}, math::euler(0, 30, 0));
                   },
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, TheWatchersOwnWriteStillListsWatchedChildren) {
  auto* body = GameObject::create("body")->transform();
  auto* part = GameObject::create("part", body)->transform();
  int record = 0;
  body->setWatch(&record);
  part->setWatch(&record);
  // The exemption covers the written transform alone. The part below is carried along to (0,1,0)
  // without having been written, so its watcher has to be told. As nothing is emptied beforehand,
  // the expected list also shows that setting a watch lists nothing.
  body->setPositionAndRotationAsWatcher({0, 1, 0}, math::identity());
  std::vector<Transform*> listed;
  engine.scene().takeChangedTransforms([&](Transform* t, std::uint8_t) { listed.push_back(t); });
  EXPECT_EQ(listed, (std::vector<Transform*>{part}));
  expectNear(part->position(), Vector3{0, 1, 0});
  body->setWatch(nullptr);
  part->setWatch(nullptr);
}

// Changes made while the list is handed out: a transform still to come comes once in this pass,
// one already handed comes in the next list, and one destroyed before its turn is not handed.
TEST_F(TransformTest, ChangesWhileTheListIsHandedOutGoWhereTheyBelong) {
  auto* a = GameObject::create("a")->transform();
  auto* b = GameObject::create("b")->transform();
  auto* c = GameObject::create("c")->transform();
  int record = 0;
  for (Transform* t : {a, b, c}) {
    t->setWatch(&record);
    t->setPosition({1, 0, 0});
  }
  std::vector<std::pair<std::string, std::uint8_t>> first, second;
  engine.scene().takeChangedTransforms([&](Transform* t, std::uint8_t kinds) {
    first.emplace_back(t->name(), kinds);
    // Everything below happens during a's turn, while b and c are still waiting in the same list.
    if (t != a) return;
    a->setPosition({2, 0, 0});
    // Joins b's pending move, so b comes once in this pass with both kinds, kMoved | kOther.
    b->setRotation(math::euler(0, 30, 0));
    destroyImmediate(c->gameObject());
  });
  engine.scene().takeChangedTransforms(
      [&](Transform* t, std::uint8_t kinds) { second.emplace_back(t->name(), kinds); });
  using Listed = std::vector<std::pair<std::string, std::uint8_t>>;
  EXPECT_EQ(first, (Listed{{"a", kMoved}, {"b", kMoved | kOther}}));
  EXPECT_EQ(second, (Listed{{"a", kMoved}}));
  // Only a and b are left to release, as c was destroyed during the first pass.
  a->setWatch(nullptr);
  b->setWatch(nullptr);
}

// Many changes at once: the lists grow as they fill, also the one that fills while the other is
// handed out, and every transform comes once per list.
TEST_F(TransformTest, ManyChangedTransformsAreEachListedOnce) {
  std::vector<Transform*> all;
  int record = 0;
  for (int i = 0; i < 100; ++i) {
    all.push_back(GameObject::create("t" + std::to_string(i))->transform());
    all.back()->setWatch(&record);
    // Watched before it is moved, so the move is listed; the order of these moves is the order
    // expected below.
    all.back()->setPosition({1, 0, 0});
  }
  std::vector<Transform*> first, second;
  engine.scene().takeChangedTransforms([&](Transform* t, std::uint8_t) {
    first.push_back(t);
    // Each visit adds an entry to the next list while the current one is still being walked, so
    // growing one must not disturb the other.
    t->setPosition({2, 0, 0});  // already handed: into the next list
  });
  EXPECT_TRUE(engine.scene().hasChangedTransforms());
  engine.scene().takeChangedTransforms([&](Transform* t, std::uint8_t) { second.push_back(t); });
  // Comparing whole vectors checks the order as well: transforms come in the order in which they
  // changed.
  EXPECT_EQ(first, all);
  EXPECT_EQ(second, all);
  EXPECT_FALSE(engine.scene().hasChangedTransforms());
  for (Transform* t : all) t->setWatch(nullptr);
}

}  // namespace
}  // namespace rr
