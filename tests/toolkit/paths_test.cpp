// MyTool's path movers: the path's shape, reaching the end with the callbacks in order, even speed
// against equal segment times, facing ahead, UI turns and the gizmo colour cycle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/expect_near.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using rr::Vector3;

TEST(CatmullRomPath, PassesThroughItsPointsAndMeasuresItsLength) {
  CatmullRomPath straight({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(straight.length(), 10, 1e-3f);
  rr::test::expectNear(straight.atLength(0.25f), {2.5f, 0, 0}, 1e-3f);
  EXPECT_NEAR(straight.lengthShareOfPoint(1), 0.5f, 1e-4f);

  CatmullRomPath bent({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 8}});
  for (int i = 0; i < 4; ++i)
    rr::test::expectNear(bent.segmentPoint(std::min(i, 2), i == 3 ? 1.0f : 0.0f), bent.points()[i], 1e-3f);
  EXPECT_GT(bent.length(), 4 + 4 + std::sqrt(32.0f) - 0.01f);  // a curve through the points is no shorter
  rr::test::expectNear(bent.atLength(1), {0, 0, 8}, 1e-3f);
  rr::test::expectNear(bent.atSegmentShare(1.0f / 3), {4, 0, 0}, 1e-3f);
  EXPECT_THROW(CatmullRomPath({{1, 1, 1}}), std::invalid_argument);
}

class MyToolPathsTest : public ::testing::Test {
 protected:
  rr::Engine engine;
};

TEST_F(MyToolPathsTest, AMoverReachesItsEndWithItsCallbacksInOrder) {
  auto* t = rr::GameObject::create("Runner")->transform();
  std::vector<std::string> events;
  MyTool::TweenList list;
  MyTool::PathMove move = MyTool::DoWorldPathNormal(
      t, {{0, 0, 10}, {10, 0, 10}, {10, 0, 20}}, 1.0f,
      [&](int i) { events.push_back("point " + std::to_string(i)); }, [&] { events.push_back("done"); },
      &list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0] == move.tween);
  engine.runFrames(30);
  EXPECT_FALSE(events.empty());
  EXPECT_LT(events.size(), 4u);  // half way: the last points are still ahead
  engine.runFrames(35);
  EXPECT_EQ(events, (std::vector<std::string>{"point 0", "point 1", "point 2", "point 3", "done"}));
  rr::test::expectNear(t->position(), {10, 0, 20}, 1e-3f);
  rr::test::expectNear(t->forward(), {0, 0, 1}, 0.05f);  // facing along the last leg
  engine.runFrames(30);
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(MyToolPathsTest, EvenSpeedAndEqualSegmentTimesSplitTheTimeDifferently) {
  // A short first leg and a long second one: by segments the object is at the corner at half time.
  auto* even = rr::GameObject::create("Even")->transform();
  auto* bySegment = rr::GameObject::create("BySegment")->transform();
  const std::vector<Vector3> points{{2, 0, 0}, {12, 0, 0}};
  MyTool::DoWorldPathNormal(even, points, 1.0f);
  MyTool::DoWorldPathNotNormal(bySegment, points, 1.0f);
  engine.runFrames(30);
  EXPECT_NEAR(bySegment->position().x, 2, 0.05f);
  EXPECT_NEAR(even->position().x, 6, 0.1f);
  rr::test::expectNear(even->forward(), {1, 0, 0}, 0.01f);
}

TEST_F(MyToolPathsTest, LocalPathsMoveInTheParentsSpace) {
  rr::GameObject* parent = rr::GameObject::create("Parent");
  parent->transform()->setPosition({100, 0, 0});
  auto* t = rr::GameObject::create("Child", parent->transform())->transform();
  MyTool::DoLocalPathNormal(t, {{0, 0, 5}}, 0.5f);
  engine.runFrames(40);
  rr::test::expectNear(t->localPosition(), {0, 0, 5}, 1e-3f);
  rr::test::expectNear(t->position(), {100, 0, 5}, 1e-3f);
}

TEST_F(MyToolPathsTest, UiPathsTurnAboutZOnlyWithTheirXAxisAlongThePath) {
  auto* t = rr::GameObject::create("Icon")->transform();
  MyTool::DoLocalPathNormal_UI(t, {{0, 100, 0}, {0, 200, 0}}, 1.0f);
  engine.runFrames(30);
  EXPECT_NEAR(t->localPosition().x, 0, 1e-3f);
  rr::test::expectNear(t->right(), {0, 1, 0}, 0.01f);  // going up the screen
  EXPECT_NEAR(t->localEulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(t->localEulerAngles().y, 0, 1e-3f);
  engine.runFrames(31);
  MyTool::DoWorldPathNormal_UI(t, {{-100, 200, 0}}, 0.5f);
  engine.runFrames(31);
  rr::test::expectNear(t->position(), {-100, 200, 0}, 1e-3f);
  rr::test::expectNear(t->right(), {-1, 0, 0}, 0.01f);
}

TEST_F(MyToolPathsTest, UiNodesKeepThePlaceTheirPathLeavesThemAt) {
  rr::GameObject* canvas = rr::GameObject::createWith<rr::RectTransform>("Panel");
  auto* node = rr::GameObject::createWith<rr::RectTransform>("Coin", canvas->transform())
                   ->getComponent<rr::RectTransform>();
  node->setAnchoredPosition({10, 20});
  MyTool::DoLocalPathNormal_UI(node, {{60, 120, 0}, {200, 120, 0}}, 0.5f);
  engine.runFrames(40);
  EXPECT_NEAR(node->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(node->anchoredPosition().y, 120, 1e-3f);
  node->setSizeDelta({50, 50});  // a later layout change keeps the place
  EXPECT_NEAR(node->localPosition().x, 200, 1e-3f);
}

TEST_F(MyToolPathsTest, APathOfADestroyedObjectStopsSilently) {
  rr::GameObject* go = rr::GameObject::create("Gone");
  int done = 0;
  MyTool::PathMove move = MyTool::DoWorldPathNormal(go->transform(), {{0, 0, 5}}, 0.5f, {}, [&] { ++done; });
  engine.runFrames(5);
  rr::destroy(go);
  engine.runFrames(40);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(move.tween.isActive());
}

TEST_F(MyToolPathsTest, GizmoColoursCycleThroughSeven) {
  MyTool::curColorIndex = 1;
  std::vector<rr::Color> colours;
  for (int i = 0; i < 7; ++i) colours.push_back(MyTool::getCurrDoPathColor());
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_FALSE(colours[i] == colours[j]) << i << " " << j;
  EXPECT_EQ(MyTool::curColorIndex, 1);
  EXPECT_EQ(MyTool::getCurrDoPathColor(), colours[0]);
  auto* t = rr::GameObject::create("Runner")->transform();
  EXPECT_EQ(MyTool::DoWorldPathNormal(t, {{1, 0, 0}}, 1).gizmoColor, colours[1]);
  EXPECT_EQ(MyTool::curColorIndex, 3);
}

}  // namespace
