// MyTool's screen adaptation: values interpolated between 16:9 and 20:9 screens.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/my_tool.hpp"

namespace {

TEST(MyToolScreen, InterpolatesBetweenTheTwoRatiosAndHoldsBeyond) {
  struct Case {
    int width, height;
    float value;
  };
  const Case cases[] = {
      {1080, 1920, 10},  // 16:9
      {1080, 2400, 20},  // 20:9
      {1080, 2160, 15},  // 2:1 lies half way
      {2160, 1080, 15},  // landscape takes the same ratio
      {1536, 2048, 10},  // 4:3 keeps the 16:9 value
      {1080, 3000, 20},  // longer than 20:9 keeps the 20:9 value
  };
  rr::Engine engine;
  for (const Case& c : cases) {
    engine.input().setScreenSize(c.width, c.height);
    EXPECT_NEAR(MyTool::SetScreenRepairVal(10, 20), c.value, 0.02f) << c.width << "x" << c.height;
  }
}

TEST(MyToolScreen, PanelsStartFromTheirOwnShortRatio) {
  EXPECT_FLOAT_EQ(MyTool::InterpolateByRatio(1.778f, 0, 1), 0);
  EXPECT_GT(MyTool::InterpolateByRatio(1.778f, 0, 1, MyTool::kPanelShortRatio), 0);
  EXPECT_FLOAT_EQ(MyTool::InterpolateByRatio(1.777f, 0, 1, MyTool::kPanelShortRatio), 0);
  EXPECT_FLOAT_EQ(MyTool::InterpolateByRatio(2.222f, 0, 1, MyTool::kPanelShortRatio), 1);
}

TEST(MyToolScreen, PlacesSidesAndPanels) {
  rr::Engine engine;
  engine.input().setScreenSize(1080, 2160);
  auto* left = rr::GameObject::create("Left")->transform();
  auto* right = rr::GameObject::create("Right")->transform();
  left->setPosition({0, 3, 1});
  MyTool::Init_2dWorld_LeftRightSides(left, right, 4, 6);
  EXPECT_NEAR(left->position().x, -5, 0.01f);
  EXPECT_NEAR(left->position().y, 3, 1e-5f);
  EXPECT_NEAR(right->position().x, 5, 0.01f);
  MyTool::Init_Camera_LeftRightSides_LocalPos(left, right, 2, 2);
  EXPECT_NEAR(left->localPosition().x, -2, 1e-5f);

  auto* panel = rr::GameObject::createWith<rr::RectTransform>("Panel")->getComponent<rr::RectTransform>();
  panel->setAnchoredPosition({7, 8});
  MyTool::Adjust_UIPanel_PosX(panel, 0, 100);
  EXPECT_NEAR(panel->anchoredPosition().x, 50, 0.5f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 8);
  MyTool::Adjust_UIPanel_PosY(panel, 100, 100);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 100);
  MyTool::Adjust_UIPanel_LocalScale(panel, 1, 0.8f);
  EXPECT_NEAR(panel->localScale().x, 0.9f, 0.01f);
  EXPECT_THROW(MyTool::Adjust_UIPanel_PosX(nullptr, 0, 1), rr::NullReference);
}

}  // namespace
