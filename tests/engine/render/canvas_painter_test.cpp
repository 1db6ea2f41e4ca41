// Canvas drawing without a window: what lands in the overlay list for images, fills, raw images,
// texts (with Chinese, wrapping and truncation), masks and canvas order.
#include <gtest/gtest.h>

#include "engine/assets/installed_fonts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/canvas_painter.hpp"
#include "engine/render/font_files.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "tests/engine/render/ui_nodes.hpp"

namespace rr {
namespace {

// Each test builds a small tree of UI nodes under a canvas, runs one frame, paints into a fresh
// draw list and reads the geometry back. A command names a run of indices, and the indices point
// into the vertices of the same list, so a command means something only together with its list.
// Rects are in screen pixels counted from the lower left. The wrapping test is the exception: it
// calls the text layout directly and takes only the glyph atlas from the painter.
class CanvasPainterTest : public ::testing::Test {
 protected:
  CanvasPainterTest() {
    registerUiTypes();
    engine.input().setScreenSize(540, 960);
  }
  Canvas* canvas(int order = 0) {
    GameObject* go = GameObject::createWith<RectTransform>("Canvas");
    Canvas* c = go->addComponent<Canvas>();
    c->setSortingOrder(order);
    c->refresh();
    return c;
  }
  GameObject* node(const char* name, Transform* parent, Vector2 at, Vector2 size) {
    return test::uiNodeAt(name, parent, at, size);
  }
  // The frame has to run before the painting, so that nodes added by the test are up to date. The
  // list starts empty on each call, which lets the tests count commands and vertices from zero.
  UiDrawList paint() {
    engine.runFrames(1);
    UiDrawList list;
    engine.system<RenderSystem>().canvasPainter().paint(list);
    return list;
  }
  Engine engine;
};

// Follows the command's indices to its vertices and grows a box around them. The corners start
// inside out, at 1e9 and -1e9, so the first vertex replaces both; a command without indices would
// return that inverted box.
Rect boundsOf(const UiDrawList& list, const UiDrawCommand& cmd) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
    Vector2 p = list.vertices()[list.indices()[i]].position;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::minMax(lo, hi);
}

TEST_F(CanvasPainterTest, ImagesAndFillsLandOnTheirScreenRects) {
  Canvas* c = canvas();
  auto* plain = node("Plain", c->transform(), {10, 20}, {100, 50})->addComponent<UiImage>();
  plain->setColor(Color::red());
  auto* filled = node("Bar", c->transform(), {10, 100}, {200, 20})->addComponent<UiImage>();
  filled->setType(ImageType::Filled);
  filled->setFillMethod(FillMethod::Horizontal);
  filled->setFillAmount(0.25f);
  auto texture = Texture::create(Image{4, 4, std::vector<std::uint8_t>(64, 255)}, "t");
  auto* raw = node("Raw", c->transform(), {300, 300}, {64, 64})->addComponent<RawImage>();
  raw->setTexture(texture);
  // A fully clear image must add no geometry. If it did, the triangle count below would be 8
  // instead of 6.
  auto* hidden = node("Hidden", c->transform(), {0, 0}, {10, 10})->addComponent<UiImage>();
  hidden->setColor(Color::clear());

  UiDrawList list = paint();
  // Plain and filled share no texture with the raw image: two commands.
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.triangleCount(), 6u);
  EXPECT_EQ(list.vertices()[0].color, Color::red());
  // Vertices 0 and 2 are opposite corners of the first quad: (10, 20) plus the size (100, 50)
  // gives (110, 70).
  EXPECT_EQ(list.vertices()[0].position, (Vector2{10, 20}));
  EXPECT_EQ(list.vertices()[2].position, (Vector2{110, 70}));
  // Plain used vertices 0 to 3, so the bar owns 4 to 7. A fill of 0.25 keeps 50 of its 200 units,
  // measured from the left edge.
  Rect bar = Rect::minMax(list.vertices()[4].position, list.vertices()[4].position);
  for (int i = 4; i < 8; ++i)
    bar = Rect::minMax(glm::min(bar.min(), list.vertices()[i].position),
                       glm::max(bar.max(), list.vertices()[i].position));
  EXPECT_EQ(bar, Rect(10, 100, 50, 20));
  EXPECT_EQ(list.commands()[1].texture, texture);
  EXPECT_EQ(boundsOf(list, list.commands()[1]), Rect(300, 300, 64, 64));
}

TEST_F(CanvasPainterTest, TextShowsChineseAndLatinWithinItsRect) {
  if (fallbackFontFile().empty()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
  Canvas* c = canvas();
  auto* t = node("Label", c->transform(), {20, 800}, {400, 60})->addComponent<Text>();
  t->setText("Hello 你好");
  t->setFontSize(32);
  t->setColor(Color::white());
  t->setAlignment(TextAnchor::MiddleCenter);
  UiDrawList list = paint();
  ASSERT_EQ(list.commands().size(), 1u);
  // Five Latin letters and two Chinese characters make seven quads of two triangles; the space
  // adds none.
  EXPECT_EQ(list.triangleCount(), 14u);  // seven visible glyphs
  Rect r = boundsOf(list, list.commands()[0]);
  EXPECT_GT(r.x, 20);
  EXPECT_LT(r.xMax(), 420);
  EXPECT_GT(r.y, 800);
  EXPECT_LT(r.yMax(), 860);
  // The rect runs from 20 to 420, so its middle is 220. The slack is there because the box
  // surrounds the drawn glyph quads, whose outer margins need not be equal.
  EXPECT_NEAR(r.center().x, 220, 6);  // centred
  EXPECT_EQ(list.commands()[0].texture, engine.system<RenderSystem>().canvasPainter().atlas().texture());
}

TEST_F(CanvasPainterTest, WrappingAndTruncation) {
  if (fallbackFontFile().empty()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
  Canvas* c = canvas();
  struct Case {
    const char* text;
    Vector2 size;
    VerticalWrapMode vertical;
    HorizontalWrapMode horizontal;
    int lines;
  };
  // Width 90 leaves room for one word per line, hence four lines, and Truncate then keeps the
  // single line that fits in height 45. With horizontal Overflow nothing wraps, so the same text
  // is one line from the start. The eight Chinese characters have no spaces, yet must break into
  // four lines at width 70.
  const Case cases[] = {
      {"one two three four", {1000, 200}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 1},
      {"one two three four", {90, 400}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 4},
      {"one two three four", {90, 45}, VerticalWrapMode::Truncate, HorizontalWrapMode::Wrap, 1},
      {"one two three four", {90, 45}, VerticalWrapMode::Truncate, HorizontalWrapMode::Overflow, 1},
      {"第一行\n第二行", {1000, 400}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 2},
      {"恭喜获得金币奖励", {70, 400}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 4},
  };
  FontAtlas& atlas = engine.system<RenderSystem>().canvasPainter().atlas();
  int face = atlas.face(fallbackFontFile());
  for (const Case& k : cases) {
    TextRun run{k.text, false, false, Color::white(), 30};
    TextLayoutSettings s;
    s.rect = Rect(0, 0, k.size.x, k.size.y);
    s.vertical = k.vertical;
    s.horizontal = k.horizontal;
    TextLayout layout = layoutText(atlas, face, {run}, s);
    EXPECT_EQ(layout.lines, k.lines) << k.text << " in " << k.size.x << "x" << k.size.y;
    // A line that may overflow can be wider than its rect, so the width is checked only for
    // wrapped text, with one unit of slack.
    if (k.horizontal == HorizontalWrapMode::Wrap) {
      EXPECT_LE(layout.size.x, k.size.x + 1) << k.text;
    }
  }
  (void)c;
}

TEST_F(CanvasPainterTest, MasksClipAndCanvasesDrawInSortingOrder) {
  // The canvas with the higher order is created first, so drawing in order of creation would fail
  // the test.
  Canvas* top = canvas(1000);
  Canvas* bottom = canvas(0);
  node("TopImage", top->transform(), {0, 0}, {50, 50})->addComponent<UiImage>()->setColor(Color::blue());
  GameObject* view = node("View", bottom->transform(), {100, 100}, {200, 100});
  view->addComponent<UiImage>();
  // The view's own image is hidden and gives only the clip area, so the first command is already
  // the content.
  view->addComponent<Mask>()->showMaskGraphic = false;
  node("Content", view->transform(), {0, 0}, {500, 500})->addComponent<UiImage>()->setColor(Color::green());
  UiDrawList list = paint();
  // Neither image has a texture, but only one of them is clipped, so they cannot share a command.
  ASSERT_EQ(list.commands().size(), 2u);
  const UiDrawCommand& content = list.commands()[0];
  ASSERT_TRUE(content.clip);
  EXPECT_EQ(*content.clip, Rect(100, 100, 200, 100));
  EXPECT_EQ(list.vertices()[list.indices()[content.firstIndex]].color, Color::green());
  EXPECT_FALSE(list.commands()[1].clip);
  EXPECT_EQ(list.vertices()[list.indices()[list.commands()[1].firstIndex]].color, Color::blue());
}

TEST_F(CanvasPainterTest, SlicedImageKeepsItsCorners) {
  Canvas* c = canvas();
  auto texture = Texture::create(Image{30, 30, std::vector<std::uint8_t>(30 * 30 * 4, 255)}, "frame");
  auto sprite = Sprite::create(texture, Rect(0, 0, 30, 30));
  // Borders of 10 on a 30 x 30 sprite cut it into nine parts. In the 300 x 90 node the corners
  // stay 10 x 10 while the centre stretches to 280 x 70.
  sprite->setBorder({10, 10, 10, 10});
  auto* img = node("Frame", c->transform(), {0, 0}, {300, 90})->addComponent<UiImage>();
  img->setSprite(sprite);
  img->setType(ImageType::Sliced);
  UiDrawList list = paint();
  ASSERT_EQ(list.triangleCount(), 18u);  // nine quads
  // The first slice is the lower left corner: 10 x 10 units, a third of the texture.
  EXPECT_EQ(list.vertices()[2].position, (Vector2{10, 10}));
  EXPECT_NEAR(list.vertices()[2].uv.x, 1.0f / 3, 1e-5f);
}

}  // namespace
}  // namespace rr
