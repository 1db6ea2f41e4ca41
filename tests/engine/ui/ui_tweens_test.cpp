// UI tween shortcuts: values over time, the node as lifetime target, null nodes.
#include "engine/ui/ui_tweens.hpp"
#include "engine/log/log.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

// Runs tweens on a node's rect, image and slider by stepping the engine frame by frame, then reads
// the values back. SetUp builds one canvas and node for each test, and the pointers to its
// components serve both as what is animated and as the key by which tweens are found and ended.
class UiTweens : public UiFixture {
 protected:
  void SetUp() override {
    canvas = makeCanvas("Canvas");
    node = makeNode("Bg", canvas->transform());
    rect = node->getComponent<RectTransform>();
    image = node->getComponent<UiImage>();
  }
  Canvas* canvas = nullptr;
  GameObject* node = nullptr;
  RectTransform* rect = nullptr;
  UiImage* image = nullptr;
};

TEST_F(UiTweens, ShortcutsReachTheirEndValuesInTheirDuration) {
  tween::anchorPos(rect, {0, 250}, 0.5f).setEase(Ease::Linear);
  tween::fade(image, 0, 0.5f).setEase(Ease::Linear);
  image->setType(ImageType::Filled);
  image->setFillAmount(0);
  tween::fillAmount(image, 1, 0.5f).setEase(Ease::Linear);
  // Halfway through, linear easing gives 125. A frame moves about 8 units, so the tolerance of 10
  // forgives a one-frame shift.
  frame(15);  // a quarter second
  EXPECT_NEAR(rect->anchoredPosition().y, 125, 10);
  EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
  // Well past the end, where the values must be exact and not overshoot.
  frame(30);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 250}));
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 0}));  // only the alpha changed
  EXPECT_EQ(image->fillAmount(), 1.0f);
  tween::color(image, Color::red(), 0.2f);
  tween::sizeDelta(rect, {300, 40}, 0.2f);
  frame(20);
  EXPECT_EQ(image->color(), Color::red());
  EXPECT_EQ(rect->size(), (Vector2{300, 40}));
}

TEST_F(UiTweens, SliderValueTweenNotifiesEachStepAndClamps) {
  auto* slider = makeNode("Slider_progress", canvas->transform())->addComponent<Slider>();
  int steps = 0;
  slider->onValueChanged.addListener([&](float) { ++steps; });
  // The target lies above the slider's maximum of 1, so the last steps are clamped.
  tween::value(slider, 1.3f, 0.5f);  // coins over the price: the slider stops at its maximum
  frame(40);
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_GT(steps, 5);
}

TEST_F(UiTweens, TheNodeIsTheLifetimeTarget) {
  Tween move = tween::anchorPosX(rect, 500, 1);
  Tween tint = tween::color(image, Color::black(), 1);
  frame(2);
  EXPECT_TRUE(tween::isTweening(rect));
  // Kill returns how many tweens it ended: the tint alone, not the move on the same node's rect.
  EXPECT_EQ(tween::kill(image), 1);
  EXPECT_FALSE(tint.isActive());
  destroy(node);
  frame(2);  // stops silently, no write through the dead node
  EXPECT_FALSE(move.isActive());
}

TEST_F(UiTweens, NullNodesLogAndGiveEmptyHandles) {
  log::Capture capture;
  // Keeps the expected errors off the console; the capture still receives them.
  log::setConsoleEnabled(false);
  EXPECT_FALSE(tween::anchorPos(nullptr, {0, 0}, 1));
  EXPECT_FALSE(tween::fade(nullptr, 0, 1));
  log::setConsoleEnabled(true);
  EXPECT_TRUE(capture.contains("tween::fade: no UI node given"));
}

}  // namespace
}  // namespace rr::test
