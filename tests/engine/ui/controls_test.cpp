// Sliders, vertical lists with fitted content, and scroll views.
#include <cmath>

#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

// Builds sliders and scrollable lists on a fresh canvas and checks their values and screen
// rectangles, moving them by setters and by simulated pointer input. The derived fixture further
// down adds a scroll view whose content is stacked by a layout group and sized by a fitter.
// Pointer calls are followed by frame(), since controls react to them when a frame runs. Changes
// to the list are likewise laid out during a frame, or earlier when scrolling to the bottom asks
// for it.
class Controls : public UiFixture {
 protected:
  void SetUp() override { canvas = makeCanvas("Canvas"); }
  Canvas* canvas = nullptr;
};

TEST_F(Controls, SliderValuesAreClampedRoundedAndReported) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float set, expect;
    int notifications;
  };
  // The last number is how often the listener should hear of the change. It is zero where the
  // slider ends up at the value it already had: -3 is clamped to the starting 0, and the NaN
  // leaves it at 0.
  const Case cases[] = {
      {"inside", 0, 1, false, 0.25f, 0.25f, 1},
      {"above max (coins over price)", 0, 1, false, 1300.0f / 1000, 1, 1},
      {"below min", 0, 1, false, -3, 0, 0},
      {"nan", 0, 1, false, std::nanf(""), 0, 0},
      {"whole numbers round", 0, 10, true, 3.6f, 4, 1},
      {"range not starting at zero", 5, 15, false, 20, 15, 1},
      {"reversed range", 10, 0, false, 20, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* slider = makeNode("Slider", canvas->transform(), {0, 0}, {400, 40})->addComponent<Slider>();
    slider->setMinValue(c.min);
    slider->setMaxValue(c.max);
    slider->setWholeNumbers(c.whole);
    // Each case starts from the lower end of its range, also when the range is reversed: for 10 to
    // 0 that is 0, so setting 20 and clamping to 10 is a real change.
    slider->setValueWithoutNotify(std::min(c.min, c.max));
    int count = 0;
    float last = -1;
    slider->onValueChanged.addListener([&](float v) {
      ++count;
      last = v;
    });
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.expect);
    EXPECT_EQ(count, c.notifications);
    if (c.notifications) {
      EXPECT_EQ(last, c.expect);
    }
    // The raw input is repeated, not the clamped result. 1.3 is clamped to 1 again and compared
    // with the stored 1, so there is no second report.
    slider->setValue(c.set);  // the same value again reports nothing
    EXPECT_EQ(count, c.notifications);
    // Removing the slider keeps the cases from piling up at the same spot on the shared canvas.
    destroyImmediate(slider->gameObject());
  }
}

TEST_F(Controls, SliderFillFollowsTheValueAndThePointerSetsIt) {
  GameObject* go = makeNode("Slider_progress", canvas->transform(), {0, 0}, {400, 40});
  auto* slider = go->addComponent<Slider>();
  GameObject* area = makeNode("Fill Area", go->transform(), {0, 0}, {0, 0}, false);
  // The area has no size of its own; anchors at opposite corners stretch it over the slider's 400
  // units.
  area->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
  auto* fill = makeNode("Fill", area->transform(), {0, 0}, {0, 0})->getComponent<RectTransform>();
  slider->setFillRect(fill);
  slider->setValue(0.25f);
  // The slider shows its value by moving the fill's right anchor, so a quarter of 400 gives a
  // width of 100.
  EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));
  EXPECT_NEAR(fill->screenRect().width, 100, 1e-3f);
  float reported = -1;
  slider->onValueChanged.addListener([&](float v) { reported = v; });
  // The slider spans -200 to 200 around the centre, so 100 lies at (100 + 200) / 400 = 0.75. The
  // press alone sets the value, without a drag.
  pressAt(centre({100, 0}));  // three quarters along
  frame();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  moveTo(centre({-300, 0}));  // dragged past the start: clamped
  frame();
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(reported, 0.0f);
  releaseAt(centre({-300, 0}));
  frame();
}

// A scroll view whose content is a vertical list sized to its items, as a log view builds it.
class ScrollList : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    GameObject* view = makeNode("Scroll View", canvas->transform(), {0, 0}, {600, 500});
    scroll = view->addComponent<ScrollRect>();
    scroll->horizontal = false;
    content = makeNode("Content", view->transform(), {0, 0}, {0, 0}, false)->getComponent<RectTransform>();
    // Anchors along the view's top edge and a pivot at the content's own top make it grow
    // downwards when the fitter changes its height. The first line therefore stays in place as
    // lines are added.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    list = content->gameObject()->addComponent<VerticalLayoutGroup>();
    // The tests below show the order as left, right, top, bottom: 20 above the first line and 30
    // under the last.
    list->padding = {10, 10, 20, 30};
    list->spacing = 5;
    list->childControlWidth = true;
    auto* fitter = content->gameObject()->addComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    scroll->content = content;
  }
  // The width of 100 is only a starting value, because the list controls the width of its
  // children. The new line has no settled place until the layout is rebuilt.
  RectTransform* addLine(float height) {
    auto* line = makeNode("Line" + std::to_string(content->childCount()), content, {0, 0}, {100, height})
                     ->getComponent<RectTransform>();
    return line;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  VerticalLayoutGroup* list = nullptr;
};

TEST_F(ScrollList, ListStacksActiveItemsAndTheContentFitsThem) {
  RectTransform* a = addLine(100);
  RectTransform* b = addLine(50);
  RectTransform* hidden = addLine(400);
  RectTransform* c = addLine(80);
  hidden->gameObject()->setActive(false);
  frame();  // rebuilt after the frame's updates
  // 290 in total. The inactive line takes up neither its 400 units nor a spacing of 5.
  EXPECT_EQ(content->size().y, 20 + 100 + 5 + 50 + 5 + 80 + 30);
  Rect top = content->screenRect();
  EXPECT_NEAR(a->screenRect().yMax(), top.yMax() - 20, 1e-3f);
  EXPECT_NEAR(b->screenRect().yMax(), top.yMax() - 20 - 100 - 5, 1e-3f);
  EXPECT_NEAR(c->screenRect().yMin(), top.yMin() + 30, 1e-3f);
  EXPECT_NEAR(a->screenRect().width, 600 - 20, 1e-3f);
  EXPECT_NEAR(a->screenRect().xMin(), top.xMin() + 10, 1e-3f);
  hidden->gameObject()->setActive(true);
  frame();
  // Activating the line again adds 400 + 5, giving 695, and it returns to its place between the
  // second and the last line.
  EXPECT_EQ(content->size().y, 20 + 100 + 5 + 50 + 5 + 400 + 5 + 80 + 30);
}

TEST_F(ScrollList, ScrollToBottomShowsTheNewestLineAtOnce) {
  // Twelve lines need 20 + 12 * 60 + 11 * 5 + 30 = 825 units, more than the 500 of the view, so
  // there is something to scroll.
  for (int i = 0; i < 12; ++i) addLine(60);
  frame();
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // starts at the top
  RectTransform* newest = addLine(60);
  // Same frame as the add: the list is rebuilt before scrolling.
  scroll->scrollToBottom();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  Rect view = scroll->gameObject()->getComponent<RectTransform>()->screenRect();
  // At the very bottom the padding of 30 stays visible below the newest line.
  EXPECT_NEAR(newest->screenRect().yMin(), view.yMin() + 30, 1e-2f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollList, ShortContentCountsAsFullAndCannotBeScrolledAway) {
  // One line makes the content 20 + 60 + 30 = 110 high in a view of 500, so no scroll range
  // exists.
  addLine(60);
  frame();
  scroll->movementType = MovementType::Clamped;
  Vector2 before = content->anchoredPosition();
  pressAt(centre());
  frame();
  moveTo(centre({0, 20}));  // the drag starts here
  frame();
  moveTo(centre({0, 150}));
  frame(2);
  releaseAt(centre({0, 150}));
  // The extra frames give leftover drag speed time to move the content if it were going to.
  frame(30);
  EXPECT_EQ(content->anchoredPosition(), before);
}

TEST_F(ScrollList, DraggingMovesTheContentAndElasticSpringsBack) {
  for (int i = 0; i < 20; ++i) addLine(60);
  frame();
  Vector2 top = content->anchoredPosition();
  pressAt(centre());
  frame();
  moveTo(centre({0, 100}));  // past the drag threshold: the drag starts here
  frame();
  moveTo(centre({0, 200}));
  frame();
  // Only the pointer's travel after the drag began counts: from 100 to 200 is 100. The stretch
  // before the threshold is not made up for.
  EXPECT_NEAR(content->anchoredPosition().y, top.y + 100, 1e-3f);
  releaseAt(centre({0, 200}));
  frame(120);
  EXPECT_GT(content->anchoredPosition().y, top.y + 110);  // inertia carried it on
  // Dragged past the top end: pulled less than the pointer, then back to the end after release.
  scroll->stopMovement();
  scroll->scrollToTop();
  pressAt(centre());
  frame();
  moveTo(centre({0, -20}));
  frame();
  moveTo(centre({0, -300}));
  frame();
  // The pointer travels 280 past the start of this drag. The content has to follow by less than
  // that, yet still leave its end position.
  EXPECT_GT(content->anchoredPosition().y, top.y - 280);
  EXPECT_LT(content->anchoredPosition().y, top.y);
  releaseAt(centre({0, -300}));
  frame(120);
  EXPECT_NEAR(content->anchoredPosition().y, top.y, 0.5f);
}

}  // namespace
}  // namespace rr::test
