// Pointer routing: clicks, drags away, pointer-down and pointer-up triggers, selection, failures.
#include <gmock/gmock.h>

#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

// Feeds mouse and touch input through the event system and counts which handlers run. The fixture
// places one button at the centre of the canvas and counts its clicks; tests add further nodes
// above, behind or beside it. Input is injected at screen points relative to the centre and takes
// effect when a frame runs: presses, moves and releases are followed by frame(), while tapAt
// completes a press and release by itself.
class Events : public UiFixture {
 protected:
  void SetUp() override {
    canvas = makeCanvas("Canvas");
    btn = makeNode("BtnClose", canvas->transform(), {0, 0}, {200, 100})->addComponent<Button>();
    // This listener is attached first and stays for the whole test, so clicks also shows whether
    // listeners added later get in its way.
    btn->onClick.addListener([this] { ++clicks; });
  }
  Canvas* canvas = nullptr;
  Button* btn = nullptr;
  int clicks = 0;
};

TEST_F(Events, PressAndReleaseOnTheSameButtonClicksOnRelease) {
  pressAt(centre());
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(btn->isPressed());
  releaseAt(centre({30, 10}));  // moved a little, still on the button
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(btn->isPressed());
}

TEST_F(Events, PressThenDragAwayGivesNoClick) {
  GameObject* other = makeNode("Other", canvas->transform(), {0, 400}, {200, 100});
  auto* otherBtn = other->addComponent<Button>();
  int otherClicks = 0;
  otherBtn->onClick.addListener([&] { ++otherClicks; });
  pressAt(centre());
  frame();
  moveTo(centre({0, 200}));
  frame();
  releaseAt(centre({0, 400}));  // released over another button
  frame();
  // A click needs press and release on the same button. Here one button got the press and the
  // other the release, so neither fires.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);
  // A full tap shows that the second button does work, so its earlier silence came from the drag.
  tapAt(centre({0, 400}));
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(Events, ATapInOneFrameStillClicks) {
  // Both button changes reach the input state before the frame is processed. At the end of it the
  // button is up again, so code looking only at the final state would miss the tap.
  pending.push_back([](InputState& in) {
    in.injectMouseMove(centre());
    in.injectMouseButton(0, true);
    in.injectMouseButton(0, false);
  });
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, FirstFingerDrivesTheButtons) {
  // The finger has id 3, so the first finger is the one that arrives first, not the one numbered
  // zero.
  pending.push_back([](InputState& in) { in.injectTouch(3, TouchPhase::Began, centre()); });
  frame();
  pending.push_back([](InputState& in) { in.injectTouch(3, TouchPhase::Ended, centre()); });
  frame();
  EXPECT_EQ(clicks, 1);
  // A lifted finger hovers nothing.
  EXPECT_FALSE(engine.system<EventSystem>().isPointerOverGameObject());
}

TEST_F(Events, ClickHandlersReadTheSelectedObjectsName) {
  std::string seen;
  // The handler dereferences the selected object without a check, so the selection has to be set
  // before the click is delivered.
  btn->onClick.addListener([&] { seen = EventSystem::current().currentSelectedGameObject()->name(); });
  tapAt(centre());
  EXPECT_EQ(seen, "BtnClose");
  // Pressing a plain picture clears the selection.
  makeNode("Picture", canvas->transform(), {0, -400}, {100, 100});
  tapAt(centre({0, -400}));
  EXPECT_EQ(engine.system<EventSystem>().currentSelectedGameObject(), nullptr);
}

TEST_F(Events, PressesOnAChildBubbleToTheButton) {
  // The label lies over the middle of the button and takes the hit. It has no click handler, so
  // the event climbs to the parent.
  makeNode("Label", btn->transform(), {0, 0}, {50, 20});
  tapAt(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, NonInteractableDisabledAndInactiveButtonsTakeNoClick) {
  struct Case {
    const char* name;
    std::function<void()> spoil, undo;
  };
  const Case cases[] = {
      {"not interactable", [this] { btn->setInteractable(false); }, [this] { btn->setInteractable(true); }},
      {"disabled", [this] { btn->setEnabled(false); }, [this] { btn->setEnabled(true); }},
      {"inactive", [this] { btn->gameObject()->setActive(false); },
       [this] { btn->gameObject()->setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    tapAt(centre());
    EXPECT_EQ(clicks, 0);
    // A button that refuses clicks must not become the selected object either.
    EXPECT_EQ(engine.system<EventSystem>().currentSelectedGameObject(), nullptr);
    c.undo();
  }
  // The button answers again once each state is undone, so the missing clicks came from the states
  // and not from a broken setup.
  tapAt(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, PointerDownTriggerFiresOnThePress) {
  GameObject* start = makeNode("btn_startGame", canvas->transform(), {0, -600}, {800, 300});
  auto* trigger = start->addComponent<EventTrigger>();
  int downs = 0;
  Vector2 where;
  // The node has no button, only this trigger, so the event reaches plain listeners with the
  // pointer data. The position is in the same screen coordinates as the injected press.
  trigger->addListener(UiEventType::PointerDown, [&](PointerEventData& d) {
    ++downs;
    where = d.position;
  });
  pressAt(centre({10, -600}));
  frame();
  EXPECT_EQ(downs, 1);  // before any release
  EXPECT_EQ(where, centre({10, -600}));
  releaseAt(centre({10, -600}));
  frame();
  EXPECT_EQ(downs, 1);
}

TEST_F(Events, PointerUpHandlerOnAPlainNodeRunsOnRelease) {
  GameObject* mask = makeNode("Mask", canvas->transform(), {0, 0}, {1080, 1920});
  // As first sibling the full-screen mask is beneath the button, which gets the hits in the
  // middle. The two are siblings, so an event on the button does not climb to the mask.
  mask->transform()->setAsFirstSibling();  // behind the button
  auto* trigger = mask->addComponent<EventTrigger>();
  int ups = 0;
  trigger->addListener(UiEventType::PointerUp, [&](PointerEventData&) { ++ups; });
  tapAt(centre({0, 500}));
  EXPECT_EQ(ups, 1);
  tapAt(centre());  // on the button: the backdrop hears nothing
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);
  // Clearing the list takes the handler away at once, and the next tap on the same spot runs
  // nothing.
  trigger->triggers.clear();
  tapAt(centre({0, 500}));
  EXPECT_EQ(ups, 1);
}

TEST_F(Events, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
  // Added after the fixture's counting listener, which has therefore already run when this one
  // throws. It stays attached, so the second tap fails again and must still be counted.
  btn->onClick.addListener([] { throw std::runtime_error("boom"); });
  log::Capture capture;
  log::setConsoleEnabled(false);
  tapAt(centre());
  log::setConsoleEnabled(true);
  EXPECT_TRUE(capture.contains("'Canvas/BtnClose' failed in PointerClick: boom"));
  EXPECT_EQ(clicks, 1);
  log::setConsoleEnabled(false);
  tapAt(centre());
  log::setConsoleEnabled(true);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ButtonsTintWhilePressedAndWhenSwitchedOff) {
  ColorBlock colors;
  // Without a fade each tint is in place as soon as the state changes, so it can be compared
  // exactly.
  colors.fadeDuration = 0;
  btn->setColors(colors);
  auto* image = btn->gameObject()->getComponent<UiImage>();
  pressAt(centre());
  frame();
  EXPECT_EQ(image->tint(), colors.pressedColor);
  releaseAt(centre());
  frame();
  // The press also selected the button, so it shows the selected colour after the release and not
  // the normal one.
  EXPECT_EQ(image->tint(), colors.selectedColor);
  btn->setInteractable(false);
  // No frame runs in between: switching the button off recolours it within the call.
  EXPECT_EQ(image->tint(), colors.disabledColor);
  EXPECT_EQ(image->drawColor().a, colors.disabledColor.a);
}

TEST_F(Events, TintFadesOverUnscaledTime) {
  auto* image = btn->gameObject()->getComponent<UiImage>();
  // With game time stopped, a fade that used scaled time would stay white for good.
  Time::setTimeScale(0);
  pressAt(centre());
  frame();
  EXPECT_EQ(image->tint(), Color::white());  // the fade has only begun
  frame(10);
  EXPECT_EQ(image->tint(), btn->colors().pressedColor);
}

}  // namespace
}  // namespace rr::test
