// ButtonScale's press animation (restarted by a second tap) and Scroll_V's content height.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/button_scale.hpp"
#include "sdk/panels/scroll_v.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Checks two small UI components on bare RectTransform nodes, without the SDK object. ButtonScale
// is driven by pressing its Button and running frames of 1/60 s, with the scale sampled along the
// way. Scroll_V is checked both through its computed height and through the size it gives its own
// node. Both need frames to start before they act by themselves.
class UiHelpersTest : public test::SdkTest {
 protected:
  rr::GameObject* node(const char* name, rr::Transform* parent = nullptr) {
    return rr::GameObject::createWith<rr::RectTransform>(name, parent);
  }
};

TEST_F(UiHelpersTest, ButtonShrinksTo80PercentAndBackIn0_4Seconds) {
  rr::GameObject* object = node("Btn");
  object->addComponent<rr::Button>();
  auto* scale = object->addComponent<ButtonScale>();
  engine.runFrames(1);  // start binds the click
  object->getComponent<rr::Button>()->press();
  // 12 frames are 0.2 s, the turning point at 0.8. The 14 after them bring the total to 26, about
  // 0.43 s, just past the end.
  engine.runFrames(12);  // 0.2 s
  EXPECT_NEAR(object->transform()->localScale().x, 0.8f, 0.02f);
  EXPECT_TRUE(scale->isAnimating);
  engine.runFrames(14);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(scale->isAnimating);
}

TEST_F(UiHelpersTest, ASecondTapWithin0_4SecondsRestartsFromFullSize) {
  rr::GameObject* object = node("Btn");
  object->addComponent<rr::Button>();
  auto* scale = object->addComponent<ButtonScale>();
  engine.runFrames(1);
  rr::Button* button = object->getComponent<rr::Button>();
  button->press();
  // 18 frames are 0.3 s, halfway back from 0.8 to 1.
  engine.runFrames(18);  // growing back, at about 0.9
  EXPECT_LT(object->transform()->localScale().x, 0.95f);
  button->press();
  engine.runFrames(1);
  // One frame takes off about 0.2 / 12 = 0.017, which gives about 0.98. Going on from 0.9 would
  // stay below 0.97.
  EXPECT_GT(object->transform()->localScale().x, 0.97f);  // from full size again
  engine.runFrames(11);
  EXPECT_NEAR(object->transform()->localScale().x, 0.8f, 0.02f);
  engine.runFrames(14);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(scale->isAnimating);
}

TEST_F(UiHelpersTest, ContentHeightStacksTheVisibleChildren) {
  struct Case {
    bool fourthInactive;
    float expected;
  };
  // Padding 20 + 30, heights 100 + 50 + 80 and two gaps of 10 make 300. The inactive fourth child
  // does not add its height of 40, but its gap of 10 still counts: 310.
  for (Case c : {Case{false, 300}, Case{true, 310}}) {
    SCOPED_TRACE(c.expected);
    rr::GameObject* content = node("Content");
    auto* rect = static_cast<rr::RectTransform*>(content->transform());
    // Anchored to the top edge and stretched sideways, so the vertical size delta is the height
    // itself.
    rect->setAnchors({0, 1}, {1, 1});
    for (float h : {100.0f, 50.0f, 80.0f})
      static_cast<rr::RectTransform*>(node("Item", content->transform())->transform())
          ->setSizeDelta({100, h});
    if (c.fourthInactive) {
      rr::GameObject* hidden = node("Hidden", content->transform());
      static_cast<rr::RectTransform*>(hidden->transform())->setSizeDelta({100, 40});
      hidden->setActive(false);
    }
    auto* scroll = content->addComponent<Scroll_V>();
    scroll->topPadding = 20;
    scroll->bottomPadding = 30;
    scroll->spacing = 10;
    EXPECT_FLOAT_EQ(scroll->CalculateChildrenHeight(), c.expected);
    engine.runFrames(8);  // started, then refreshed 0.1 s later
    EXPECT_FLOAT_EQ(rect->size().y, c.expected);
    // With autoResize off, RefreshSize must leave a height set by hand alone.
    scroll->autoResize = false;
    rect->setSizeDelta({0, 5});
    scroll->RefreshSize();
    EXPECT_FLOAT_EQ(rect->size().y, 5);
    rr::destroy(content);
    engine.runFrames(1);
  }
}

}  // namespace
}  // namespace OrvoAdComponent
