// Rect layout: anchors and pivots, the screen scaler, resize propagation, re-parenting, templates.
#include <gmock/gmock.h>

#include "engine/assets/template.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

using ::testing::HasSubstr;

// Builds canvases and nodes through the fixture, writes anchors, pivot, size and position, and
// compares the resulting screenRect() with pixel rects worked out by hand. A rect's x and y are
// its lower left corner with y pointing up, and the fixture's screen is 1080 x 1920 until a test
// resizes it. Layout writes have to show at the next read, while a new screen size or canvas
// parent is checked after frame(), when the canvases are fitted again. The template tests reach
// the same rects from JSON and check the text of the errors.
void expectRect(const Rect& r, Rect want, float tol = 0.01f) {
  EXPECT_NEAR(r.x, want.x, tol);
  EXPECT_NEAR(r.y, want.y, tol);
  EXPECT_NEAR(r.width, want.width, tol);
  EXPECT_NEAR(r.height, want.height, tol);
}

class Layout : public UiFixture {};

// Size is the anchor span plus sizeDelta, and the pivot point sits at anchoredPosition from the
// anchor reference. In "part of the parent" the anchors span 270..810 by 480..960, so a zero
// sizeDelta gives 540 x 480, and the lower left pivot moved by (5, 5) puts the corner at (275,
// 485).
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect screen;  // expected on a 1080 x 1920 canvas at scale 1
};

TEST_F(Layout, AnchorsPivotsAndSizesGiveTheScreenRect) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}, {20, 1840, 200, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -40}, {40, 20, 1000, 1880}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 120}, {0, 1700, 1080, 120}},
      {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 60}, {1020, 10, 50, 60}},
      {"part of the parent", {0.25f, 0.25f}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {275, 485, 540, 480}},
  };
  Canvas* canvas = makeCanvas("Canvas");
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = makeNode(c.name, canvas->transform())->getComponent<RectTransform>();
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    // Read with no frame() in between, so the four writes above must already count. For "top
    // strip" the pivot is the top edge at 1920 - 100 = 1820, and a height of 120 puts y at 1700.
    expectRect(rt->screenRect(), c.screen);
    // size() is in canvas units and screenRect() in pixels; the two agree here only because the
    // scale is 1.
    EXPECT_EQ(rt->size(), c.screen.size());
  }
}

TEST_F(Layout, ChildOfAnOffCentrePivotIsPlacedInTheParentsRect) {
  Canvas* canvas = makeCanvas("Canvas");
  auto* parent = makeNode("Parent", canvas->transform(), {0, 0}, {400, 200})->getComponent<RectTransform>();
  parent->setPivot({0, 0});  // parent rect now spans 540..940, 960..1160
  // Made below the parent directly: placed on first use.
  auto* child = GameObject::createWith<RectTransform>("Child", parent)->getComponent<RectTransform>();
  // The child has the default size of 100 x 100 and centred anchors, which refer to the middle of
  // the parent's rect, (740, 1060), and not to its pivot at (540, 960). Half the child's size less
  // gives (690, 1010).
  expectRect(child->screenRect(), {690, 1010, 100, 100});
  child->setAnchors({1, 1}, {1, 1});
  child->setPivot({1, 1});
  // Anchor and pivot are now both the top right corner: 940 - 100 = 840 and 1160 - 100 = 1060.
  expectRect(child->screenRect(), {840, 1060, 100, 100});
}

// matchValue runs from 0 (width decides) to 1 (height decides). constantFactor is the expected
// scale only for ConstantPixelSize; the other rows leave it at 1.
struct ScalerCase {
  const char* name;
  ScaleMode mode;
  ScreenMatchMode match;
  float matchValue;
  float constantFactor;
  int screenW, screenH;
  float scale;
};

TEST_F(Layout, ScalerFitsTheCanvasToTheScreen) {
  // At 1920 x 1080 the width ratio is 1.778 and the height ratio 0.5625. Matching half must give
  // 1, their geometric mean, where a plain average would give about 1.17. Expand takes the smaller
  // ratio, so the canvas is at least the reference size both ways; Shrink takes the larger, so it
  // is at most that.
  const ScalerCase cases[] = {
      {"portrait at reference", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1,
       1080, 1920, 1},
      {"landscape matching width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1,
       1920, 1080, 1920.0f / 1080},
      {"landscape matching height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1,
       1920, 1080, 1080.0f / 1920},
      {"landscape matching half", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       1, 1920, 1080, 1},
      {"odd size matching width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1,
       541, 963, 541.0f / 1080},
      {"odd size matching height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1,
       541, 963, 963.0f / 1920},
      {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1, 1920, 1080, 1080.0f / 1920},
      {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1, 1920, 1080, 1920.0f / 1080},
      {"constant pixel size", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2, 1080,
       1920, 2},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the canvas is made, because makeCanvas() fits it to the screen at once and no
    // frame runs in this test.
    engine.input().setScreenSize(c.screenW, c.screenH);
    Canvas* canvas = makeCanvas(c.name);
    auto* scaler = canvas->gameObject()->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(c.mode);
    scaler->setReferenceResolution({1080, 1920});
    scaler->setScreenMatchMode(c.match);
    scaler->setMatchWidthOrHeight(c.matchValue);
    scaler->setScaleFactor(c.constantFactor);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    auto* rt = canvas->rectTransform();
    // The canvas grows as the scale shrinks: 541 x 963 matching width has scale 0.5009 and so a
    // canvas of 1080 x 1922.4 units.
    EXPECT_NEAR(rt->size().x, c.screenW / c.scale, 0.05f);
    EXPECT_NEAR(rt->size().y, c.screenH / c.scale, 0.05f);
    // Whatever the scale, a stretched child covers the screen and a centred one keeps its canvas size.
    auto* full = makeNode("Full", rt)->getComponent<RectTransform>();
    full->setAnchors({0, 0}, {1, 1});
    full->setSizeDelta({0, 0});
    expectRect(full->screenRect(), {0, 0, float(c.screenW), float(c.screenH)}, 0.05f);
    auto* box = makeNode("Box", rt, {0, 0}, {100, 100})->getComponent<RectTransform>();
    EXPECT_NEAR(box->screenRect().width, 100 * c.scale, 1e-3f);
    // Removed at once, without waiting for a frame's end, so that the next case starts with a
    // canvas of its own.
    destroyImmediate(canvas->gameObject());
  }
}

TEST_F(Layout, ScreenResizeRelaysTheTreeAtTheNextFrame) {
  Canvas* canvas = makeCanvas("Canvas");
  auto* panel = makeNode("Panel", canvas->transform())->getComponent<RectTransform>();
  panel->setAnchors({0, 0}, {1, 1});
  panel->setSizeDelta({-40, -40});
  auto* corner = makeNode("Corner", panel, {0, 0}, {10, 10})->getComponent<RectTransform>();
  corner->setAnchors({1, 1}, {1, 1});
  corner->setPivot({1, 1});
  // Neither the panel nor the corner is written to after this, so the new size has to travel from
  // the canvas through the panel to its child.
  engine.input().setScreenSize(1920, 1080);
  frame();
  expectRect(panel->screenRect(), {20, 20, 1880, 1040});
  // The panel's top right corner is at (20 + 1880, 20 + 1040) = (1900, 1060), and the 10 x 10
  // corner node hangs inside it.
  expectRect(corner->screenRect(), {1890, 1050, 10, 10});
}

TEST_F(Layout, TheRootCanvasRectIsDrivenAndIgnoresLayoutWrites) {
  Canvas* canvas = makeCanvas("AdCanvas");
  auto* rt = canvas->rectTransform();
  rt->setAnchors({0, 0}, {1, 1});
  // Without a parent to stretch over, a size delta of zero would leave an empty rect if the canvas
  // did not drive it.
  rt->setSizeDelta({0, 0});
  rt->setAnchoredPosition({0, 0});
  EXPECT_TRUE(rt->drivenByCanvas());
  expectRect(rt->screenRect(), {0, 0, 1080, 1920});
  canvas->setRenderMode(RenderMode::WorldSpace);  // world-space canvases size themselves
  EXPECT_FALSE(rt->drivenByCanvas());
  // The same kind of write now counts, and with no parent the size delta is the whole size.
  rt->setSizeDelta({300, 200});
  EXPECT_EQ(rt->size(), (Vector2{300, 200}));
}

// Canvases are fitted again only when something they depend on changed; each such change must
// still show at the next frame.
TEST_F(Layout, RootCanvasesFollowScreenParentAndMovesAtTheNextFrame) {
  Canvas* canvas = makeCanvas("Screens");
  Canvas* other = makeCanvas("Other");
  auto* rt = canvas->rectTransform();
  // Lets the canvases settle first, so that each later frame() has to notice the change made just
  // before it.
  frame();
  engine.input().setScreenSize(1920, 1080);
  frame();
  expectRect(rt->screenRect(), {0, 0, 1920, 1080});
  rt->setLocalScale({2, 2, 2});  // a write to the driven canvas is undone
  rt->setLocalPosition({5, 5, 0});
  frame();
  expectRect(rt->screenRect(), {0, 0, 1920, 1080});
  canvas->transform()->setParent(other->transform());  // a nested canvas is no root: not driven
  frame();
  EXPECT_FALSE(rt->drivenByCanvas());
  // Back at the root the canvas must be driven again, and the full-screen rect below shows that
  // nothing of its nested placement stays.
  canvas->transform()->setParent(nullptr);
  frame();
  EXPECT_TRUE(rt->drivenByCanvas());
  expectRect(rt->screenRect(), {0, 0, 1920, 1080});
  // The roles are swapped: the canvas that was the parent becomes the nested one and has to lose
  // its driven state too.
  other->transform()->setParent(canvas->transform());
  frame();
  EXPECT_FALSE(other->rectTransform()->drivenByCanvas());
}

TEST_F(Layout, LocalPositionWritesBecomeTheAnchoredPosition) {
  Canvas* canvas = makeCanvas("Canvas");
  auto* rt = makeNode("Node", canvas->transform())->getComponent<RectTransform>();
  rt->setAnchors({0, 1}, {0, 1});  // anchor reference: the canvas's top left, (-540, 960) locally
  rt->setLocalPosition({-500, 900, 0});
  // The local position minus the anchor reference: -500 + 540 = 40 and 900 - 960 = -60.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{40, -60}));
  // Resizing lays the node out from its anchoredPosition, so it would jump back here if the local
  // write had not been carried over. The pivot is centred and stays put while the size changes
  // around it.
  rt->setSizeDelta({10, 10});  // a relayout keeps the place
  EXPECT_EQ(rt->localPosition(), (Vector3{-500, 900, 0}));
}

TEST_F(Layout, ReparentingKeepsLayoutOrWorldPositionAsAsked) {
  Canvas* canvas = makeCanvas("Canvas");
  auto* a = makeNode("A", canvas->transform(), {-200, 0}, {300, 300})->getComponent<RectTransform>();
  auto* b = makeNode("B", canvas->transform(), {200, 0}, {300, 300})->getComponent<RectTransform>();
  auto* child = makeNode("Child", a, {10, 20}, {50, 50})->getComponent<RectTransform>();
  // With false the layout values are kept and the node moves on screen, as the same offset now
  // counts from B's centre.
  child->setParent(b, false);
  EXPECT_EQ(child->anchoredPosition(), (Vector2{10, 20}));
  expectRect(child->screenRect(), {540 + 200 + 10 - 25, 960 + 20 - 25, 50, 50});
  Rect before = child->screenRect();
  child->setParent(a, true);
  expectRect(child->screenRect(), before);
  // A's centre is 400 to the left of B's, so keeping the place on screen turns the offset of 10
  // into 410.
  EXPECT_EQ(child->anchoredPosition(), (Vector2{410, 20}));
}

TEST_F(Layout, TemplatesReadRectsAndUiComponents) {
  const char* text = R"({
    "name": "Screen", "rect": {"anchors": "stretch", "sizeDelta": [0, 0]},
    "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}],
    "children": [
      {"name": "Bar", "rect": {"sizeDelta": [200, 20], "anchoredPosition": [0, -50], "anchors": "top", "pivot": [0.5, 1]},
       "components": [{"type": "Image", "fillMethod": "Horizontal", "fillAmount": 1.5, "color": [1, 0, 0, 1]}]}
    ]})";
  auto t = Template::parse(text, "Screens/Test", engine.resources());
  GameObject* root = instantiate(t);
  auto* canvas = root->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 5);
  GameObject* bar = root->transform()->find("Bar")->gameObject();
  auto* image = bar->getComponent<UiImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->fillMethod(), FillMethod::Horizontal);
  // The template asks for 1.5; the fill amount is clamped to 1.
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->color(), Color::red());
  // The top anchor is (540, 1920), the top-edge pivot lies 50 below it at 1870, and the 200 x 20
  // bar therefore starts at (440, 1850). The template lists the position before the anchors, which
  // must not change the result.
  expectRect(bar->getComponent<RectTransform>()->screenRect(), {440, 1850, 200, 20});
}

TEST_F(Layout, BadRectsAndFieldsAreTemplateErrorsNamingWhatAndWhere) {
  // The message is matched as a substring, so a row may hold just the stable start of it, as
  // "rect.pivot: expected" does. Rect errors name the object by its path from the root, component
  // errors the type and field.
  struct Bad {
    const char* json;
    const char* message;
  };
  const Bad cases[] = {
      {R"({"name": "Root", "children": [{"name": "Btn", "rect": {"anchors": "middle"}}]})",
       "object 'Root/Btn': rect.anchors: unknown anchors 'middle'"},
      {R"({"name": "Root", "rect": {"sizeDelta": [1, 2], "width": 3}})",
       "object 'Root': rect.width: unknown field"},
      {R"({"name": "Root", "rect": {"pivot": "centre"}})", "object 'Root': rect.pivot: expected"},
      {R"({"name": "Root", "components": [{"type": "Image", "fillMethod": "Circle"}]})",
       "Image.fillMethod: unknown FillMethod 'Circle' (Horizontal, Vertical, Radial90, Radial180, "
       "Radial360)"},
      {R"({"name": "Root", "components": [{"type": "Canvas", "renderMode": 7}]})",
       "Canvas.renderMode: RenderMode 7 is out of range 0..2"},
      {R"({"name": "Root", "components": [{"type": "Button", "colors": {"pressed": [1, 1, 1, 1]}}]})",
       "Button.colors: unknown colors field 'pressed'"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // Rects are read when the template is instantiated; component fields already when it is loaded.
      instantiate(Template::parse(c.json, "UGUI/UI_Prefabs/Bad", engine.resources()));
      // Without this a template that is accepted by mistake would pass the case unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      EXPECT_THAT(e.what(), HasSubstr("UGUI/UI_Prefabs/Bad"));
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
  EXPECT_EQ(engine.scene().roots().size(), 0u);  // no half-built objects are left behind
}

}  // namespace
}  // namespace rr::test
