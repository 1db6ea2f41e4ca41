// Hit testing: canvas order, hierarchy order, what is skipped, masks; and the draw list order.
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

// Asks the canvas system which graphic lies under a screen point and compares the answer with the
// order of drawing, where the last one drawn is the first one hit. The tests stack canvases and
// nodes around the screen centre, then change one thing and ask again through hitAt. No frame runs
// in between, so each change must count at once. The mask test also reads the draw list, because
// clipping has to agree for hits and for drawing.
class Raycast : public UiFixture {
 protected:
  // Gives the object that owns the topmost graphic, or null when nothing is hit.
  GameObject* hitAt(Vector2 p) {
    Graphic* g = engine.system<CanvasSystem>().raycast(p);
    return g ? g->gameObject() : nullptr;
  }
};

TEST_F(Raycast, HigherSortingOrderWinsWhateverTheCreationOrder) {
  // Created top first, so that creation order and draw order disagree.
  Canvas* log = makeCanvas("CanvasLog", 32767);
  Canvas* game = makeCanvas("Canvas", 0);
  Canvas* sdk = makeCanvas("AdCanvas", 1000);
  GameObject* logNode = makeNode("LogLine", log->transform());
  GameObject* gameNode = makeNode("Btn", game->transform());
  GameObject* sdkNode = makeNode("Banner", sdk->transform());
  EXPECT_EQ(hitAt(centre()), logNode);
  logNode->setActive(false);
  EXPECT_EQ(hitAt(centre()), sdkNode);
  // Turns off hits for this canvas alone; it is still drawn, which is why the draw order below has
  // three entries.
  sdk->gameObject()->getComponent<GraphicRaycaster>()->setEnabled(false);
  EXPECT_EQ(hitAt(centre()), gameNode);
  auto order = engine.system<CanvasSystem>().canvasesInDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], game);
  EXPECT_EQ(order[1], sdk);
  EXPECT_EQ(order[2], log);
}

TEST_F(Raycast, EqualOrdersFallBackToHierarchyOrder) {
  Canvas* first = makeCanvas("First", 3);
  Canvas* second = makeCanvas("Second", 3);
  makeNode("A", first->transform());
  GameObject* b = makeNode("B", second->transform());
  EXPECT_EQ(hitAt(centre()), b);
}

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* panel = makeNode("Panel", canvas->transform(), {0, 0}, {600, 600});
  GameObject* first = makeNode("First", panel->transform(), {0, 0}, {200, 200});
  // First covers x from -100 to 100 and Second from -50 to 150, so 60 lies in both and -80 in
  // First alone. The panel reaches 300 from the centre, so 400 misses everything.
  GameObject* second = makeNode("Second", panel->transform(), {50, 0}, {200, 200});
  EXPECT_EQ(hitAt(centre({60, 0})), second);  // both overlap here
  EXPECT_EQ(hitAt(centre({-80, 0})), first);
  EXPECT_EQ(hitAt(centre({250, 250})), panel);
  EXPECT_EQ(hitAt(centre({400, 0})), nullptr);
  second->transform()->setAsFirstSibling();
  EXPECT_EQ(hitAt(centre({60, 0})), first);
  // The full list runs from the top down: First, then Second, now the first sibling, then the
  // panel behind both.
  auto all = engine.system<CanvasSystem>().raycastAll(centre({60, 0}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->gameObject(), first);
  EXPECT_EQ(all[2]->gameObject(), panel);
}

TEST_F(Raycast, SkipsWhatCannotTakeThePointer) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* back = makeNode("Back", canvas->transform(), {0, 0}, {500, 500});
  struct Case {
    const char* name;
    // Makes the front node unable to take the pointer; it may also reach up to the parent.
    std::function<void(GameObject*)> spoil;
  };
  const Case cases[] = {
      {"inactive", [](GameObject* go) { go->setActive(false); }},
      {"graphic disabled", [](GameObject* go) { go->getComponent<UiImage>()->setEnabled(false); }},
      {"not a raycast target", [](GameObject* go) { go->getComponent<UiImage>()->setRaycastTarget(false); }},
      {"turned away",
       [](GameObject* go) {
         // Half a turn about y shows the back of the node, though it still covers the same area.
         go->transform()->setLocalEulerAngles({0, 180, 0});
       }},
      {"parent inactive", [](GameObject* go) { go->transform()->parent()->gameObject()->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has no image, so it cannot be hit itself, and is made anew so that no case inherits the
    // damage of the one before.
    GameObject* holder = makeNode("Holder", canvas->transform(), {0, 0}, {10, 10}, false);
    GameObject* front = makeNode("Front", holder->transform(), {0, 0}, {100, 100});
    // Shows that the front node was hit before, so the change that follows is the cause.
    EXPECT_EQ(hitAt(centre()), front);
    c.spoil(front);
    EXPECT_EQ(hitAt(centre()), back);
    destroyImmediate(holder);
  }
  canvas->setEnabled(false);
  EXPECT_EQ(hitAt(centre()), nullptr);
}

TEST_F(Raycast, MasksClipHitsAndTheDrawList) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* viewport = makeNode("Viewport", canvas->transform(), {0, 0}, {200, 200});
  // Hides the viewport's own picture, while its rect must go on clipping.
  viewport->addComponent<Mask>()->showMaskGraphic = false;
  GameObject* line = makeNode("Line", viewport->transform(), {0, 0}, {600, 50});
  line->addComponent<Text>()->setText("x");
  EXPECT_EQ(hitAt(centre({50, 0})), line);
  EXPECT_EQ(hitAt(centre({250, 0})), nullptr);  // on the line, outside the mask
  auto items = engine.system<CanvasSystem>().drawList();
  // The hidden mask graphic is left out; the line's image and text are clipped to the viewport.
  ASSERT_EQ(items.size(), 2u);
  for (const auto& item : items) {
    EXPECT_EQ(item.graphic->gameObject(), line);
    ASSERT_TRUE(item.clip.has_value());
    EXPECT_EQ(*item.clip, (Rect{440, 860, 200, 200}));
    // The corners stay unclipped: half of 600 x 50 off the centre gives (240, 935), outside the
    // clip rect. The cut is carried by clip alone.
    EXPECT_EQ(item.corners[0], (Vector3{240, 935, 0}));
  }
}

TEST_F(Raycast, RotatedAndScaledNodesAreHitInTheirOwnSpace) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* bar = makeNode("Bar", canvas->transform(), {0, 0}, {400, 20});
  bar->transform()->setLocalEulerAngles({0, 0, 90});  // now 20 wide, 400 high
  EXPECT_EQ(hitAt(centre({0, 150})), bar);
  EXPECT_EQ(hitAt(centre({150, 0})), nullptr);
  // Half of the 400 length at half scale reaches 100 from the centre, so 90 hits and 110 misses.
  bar->transform()->setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(hitAt(centre({0, 90})), bar);
  EXPECT_EQ(hitAt(centre({0, 110})), nullptr);
}

}  // namespace
}  // namespace rr::test
