// The last hit kept for a point asked again: every change that can alter a hit makes the canvas
// system test the graphics again, a still frame does not, and the pointer events stay the same.
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/mask.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

// Compares the hit that raycast() keeps with one worked out afresh by raycastAll(), and reads
// raysTested() to tell whether the graphics were really tested again. The table test builds a
// small tree for each case, asks twice to get a kept hit, applies one change and expects a
// different, correct answer for exactly one more test. The second test runs whole frames instead,
// with a queued pointer move and an EventTrigger recording enter and exit. The order matters in
// both: the counter is read after the first hit is kept and before the change.
class RayReuse : public UiFixture {
 protected:
  CanvasSystem& system() { return engine.system<CanvasSystem>(); }
  // The answer worked out afresh (raycastAll keeps nothing), to hold the kept one against.
  Graphic* truth(Vector2 p) {
    auto all = system().raycastAll(p);
    return all.empty() ? nullptr : all.front();
  }
  static std::string nameOf(const Graphic* g) { return g ? g->gameObject()->name() : "nothing"; }
};

TEST_F(RayReuse, EveryChangeThatCanAlterAHitIsSeen) {
  // Holder has no image, so it cannot be hit itself. Hidden comes after Front under it and so lies
  // on top once it is active.
  struct Nodes {
    Canvas* canvas;
    GameObject *holder, *front, *hidden;
    RectTransform* rect(GameObject* go) const { return go->getComponent<RectTransform>(); }
  };
  using Step = std::function<void(Nodes&)>;
  struct Case {
    const char* name;
    Step change;
    const char* hitAfter;
    Step prepare = [](Nodes&) {};     // before the hit that is kept
    // 30 to the right of the centre is inside Front (50 to each side) and Back (300 to each side),
    // but outside a Front shrunk to 20 x 20.
    Vector2 point = centre({30, 0});  // where the pointer is after the change
  };
  const Case cases[] = {
      {"front moved away",
       [](Nodes& n) {
         n.rect(n.front)->setAnchoredPosition({300, 0});
       },
       "Back"},
      {"front resized, its pivot where it was",
       [](Nodes& n) {
         // The pivot is centred, so only the rect changes. Watching transform changes alone would
         // miss this case.
         unsigned long long pose = n.front->transform()->changeCount();
         n.rect(n.front)->setSizeDelta({20, 20});
         EXPECT_EQ(n.front->transform()->changeCount(), pose) << "the case needs a resize without a move";
       },
       "Back"},
      {"front deactivated", [](Nodes& n) { n.front->setActive(false); }, "Back"},
      {"a node above it activated", [](Nodes& n) { n.hidden->setActive(true); }, "Hidden"},
      {"front no raycast target", [](Nodes& n) { n.front->getComponent<UiImage>()->setRaycastTarget(false); },
       "Back"},
      {"a node above it made a raycast target",
       [](Nodes& n) { n.hidden->getComponent<UiImage>()->setRaycastTarget(true); }, "Hidden",
       [](Nodes& n) {
         // Activated beforehand with its raycast flag off, so that the flag is the only thing the
         // change touches.
         n.hidden->setActive(true);
         n.hidden->getComponent<UiImage>()->setRaycastTarget(false);
       }},
      {"front graphic disabled", [](Nodes& n) { n.front->getComponent<UiImage>()->setEnabled(false); },
       "Back"},
      {"sibling order changed", [](Nodes& n) { n.holder->transform()->setAsFirstSibling(); }, "Back"},
      {"parent moved",
       [](Nodes& n) {
         // Nothing is written to Front itself; it leaves the point because its parent carries it
         // along.
         n.holder->transform()->setLocalPosition({500, 0, 0});
       },
       "Back"},
      {"front turned away",
       [](Nodes& n) {
         // The turned rect still covers the point, as it is symmetric about its pivot. It drops
         // out because it faces away.
         n.front->transform()->setLocalEulerAngles({0, 180, 0});
       },
       "Back"},
      {"a mask added that clips the point away", [](Nodes& n) { n.holder->addComponent<Mask>(); }, "Back",
       [](Nodes& n) {
         // Holder now spans 50 to 150 right of the centre, while Front, shifted back by 100, still
         // spans -50 to 50. The point at 30 is thus in Front but outside Holder, where the new
         // mask cuts it off.
         n.rect(n.holder)->setAnchoredPosition({100, 0});
         n.rect(n.front)->setAnchoredPosition({-100, 0});
       }},
      {"raycaster switched off",
       [](Nodes& n) { n.canvas->gameObject()->getComponent<GraphicRaycaster>()->setEnabled(false); },
       "nothing"},
      {"canvas added above", [this](Nodes&) { makeNode("OnTop", makeCanvas("Top", 10)->transform()); },
       "OnTop"},
      {"canvas destroyed, asked before the frame ends", [](Nodes& n) { destroy(n.canvas); }, "nothing"},
      {"canvas sorting order changed", [](Nodes& n) { n.canvas->setSortingOrder(20); }, "Front",
       [this](Nodes&) { makeNode("OnOther", makeCanvas("Other", 5)->transform()); }},
      {"screen resized",
       [this](Nodes&) {
         // The canvas centre moves from x = 540 to 1000, so Back spans 700 to 1300 and the
         // pointer, still at 570, is over nothing.
         engine.input().setScreenSize(2000, 1920);
         system().onFrameBegin();  // the canvases follow the screen at the frame's start
       },
       "nothing"},
      {"front destroyed", [](Nodes& n) { destroyImmediate(n.front); }, "Back"},
      {"pointer moved", [](Nodes&) {}, "Back", [](Nodes&) {}, centre({200, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the resize case, whose screen size would otherwise carry over into the next one.
    engine.input().setScreenSize(1080, 1920);
    Nodes n{};
    n.canvas = makeCanvas("Canvas");
    makeNode("Back", n.canvas->transform(), {0, 0}, {600, 600});
    n.holder = makeNode("Holder", n.canvas->transform(), {0, 0}, {100, 100}, false);
    n.front = makeNode("Front", n.holder->transform(), {0, 0}, {100, 100});
    n.hidden = makeNode("Hidden", n.holder->transform(), {0, 0}, {100, 100});
    n.hidden->setActive(false);
    c.prepare(n);
    // Fits the canvases after the preparation, so that no leftover change can be the cause of the
    // new test below.
    system().onFrameBegin();
    const Vector2 before = centre({30, 0});
    Graphic* kept = system().raycast(before);
    ASSERT_EQ(kept, truth(before));
    std::uint64_t tested = system().raysTested();
    ASSERT_EQ(system().raycast(before), kept);
    ASSERT_EQ(system().raysTested(), tested) << "nothing changed: the kept hit is used";

    c.change(n);
    Graphic* hit = system().raycast(c.point);
    // Guards the table itself: if a change left the answer as it was, a stale hit would pass the
    // checks below. The kept graphic may be destroyed by now, so only its address is compared.
    EXPECT_NE(hit, kept) << "the case must change the answer";
    EXPECT_EQ(nameOf(hit), c.hitAfter);
    EXPECT_EQ(hit, truth(c.point));
    // One more test for the raycast() above; the raycastAll() inside truth() must not count.
    EXPECT_EQ(system().raysTested(), tested + 1);

    // This also takes the extra canvases that some cases add. destroy() is deferred, so the list
    // stays whole while it is walked.
    for (Canvas* canvas : system().canvases()) destroy(canvas->gameObject());
    frame();  // the destroys run at the frame's end
    // A canvas left over could answer the next case's raycast.
    ASSERT_TRUE(system().canvases().empty());
  }
}

TEST_F(RayReuse, AStillPointerOverStillGraphicsIsNotTestedAgainAndEventsStayTheSame) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* button = makeNode("Button", canvas->transform(), {0, 0}, {200, 200});
  std::vector<std::string> seen;
  auto* trigger = button->addComponent<EventTrigger>();
  trigger->addListener(UiEventType::PointerEnter, [&](PointerEventData&) { seen.push_back("enter"); });
  trigger->addListener(UiEventType::PointerExit, [&](PointerEventData&) { seen.push_back("exit"); });
  moveTo(centre());
  // The move is only queued until the next frame's input poll, so frames have to run before the
  // enter event can be seen.
  frame(2);
  ASSERT_EQ(seen, std::vector<std::string>{"enter"});
  std::uint64_t tested = system().raysTested();
  // No input is injected in these frames; the pointer keeps its position and the hit is still
  // asked for.
  frame(30);
  EXPECT_EQ(system().raysTested(), tested) << "a still frame reuses the hit";
  EXPECT_EQ(seen, std::vector<std::string>{"enter"});
  // The graphic slides away from under the still pointer: the next frame tests again and exits.
  button->getComponent<RectTransform>()->setAnchoredPosition({400, 0});
  // The button now spans 300 to 500 right of the centre, away from the pointer. The exit has to
  // come without any pointer movement.
  frame();
  EXPECT_EQ(system().raysTested(), tested + 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(engine.system<EventSystem>().isPointerOverGameObject());
  // And back under it.
  button->getComponent<RectTransform>()->setAnchoredPosition({0, 0});
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit", "enter"}));
}

}  // namespace
}  // namespace rr::test
