// The scratch card: strokes clear alpha, the share is checked every 0.2 s, rounded to two decimals, and
// the card finishes at the first check at which it reaches the rate.
#include <gtest/gtest.h>

#include "dev/scratch_test.hpp"
#include "engine/assets/sprite.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr {
namespace {

class ScratchCardTest : public test::UiFixture {
 protected:
  // A raw image of w x h pixels whose first `opaque` pixels are opaque, on a canvas, with a card on it.
  ScratchTest& makeCard(int w, int h, int opaque, float brush) {
    Image picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
    for (int i = 0; i < w * h; ++i) picture.rgba[i * 4 + 3] = i < opaque ? 255 : 0;
    if (GameObject* old = canvasObject.get()) destroyImmediate(old);
    Canvas* canvas = makeCanvas("Canvas");
    canvasObject = canvas->gameObject();
    GameObject* node =
        makeNode("Card", canvas->transform(), {0, 0}, {static_cast<float>(w), static_cast<float>(h)}, false);
    source = Texture::create(std::move(picture), "card");
    node->addComponent<RawImage>()->setTexture(source);
    auto* card = node->addComponent<ScratchTest>();
    card->brushSize = brush;
    card->eraserStartEvent = [this] { ++starts; };
    card->eraserEndEvent = [this] { ++ends; };
    return *card;
  }
  std::shared_ptr<Texture> source;
  Ref<GameObject> canvasObject;
  int starts = 0, ends = 0;
};

TEST_F(ScratchCardTest, FinishesAtTheFirstCheckThatReachesTheRate) {
  struct Case {
    int w, h, opaque;
    bool finishes;
    double share;
  };
  for (const Case& c : {Case{100, 100, 9000, true, 90.00}, Case{100, 100, 8999, false, 89.99},
                        Case{150, 200, 26999, true, 90.00},  // 89.9967 rounds up to 90.00
                        Case{150, 200, 26998, false, 89.99}, Case{100, 100, 10000, true, 100}}) {
    SCOPED_TRACE(c.opaque);
    starts = ends = 0;
    ScratchTest& card = makeCard(c.w, c.h, c.opaque, 400);
    frame();
    tapAt(centre());
    EXPECT_EQ(card.colorA, c.opaque) << "every opaque pixel cleared once";
    EXPECT_EQ(card.erasedShare(), c.share);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(card.isEndEraser) << "not before the first check";
    engine.runFor(0.25);
    EXPECT_EQ(card.isEndEraser, c.finishes);
    EXPECT_EQ(ends, c.finishes ? 1 : 0);
    EXPECT_EQ(card.gameObject()->activeSelf(), !c.finishes) << "a finished card hides its image";
    engine.runFor(1);
    EXPECT_EQ(ends, c.finishes ? 1 : 0) << "the end runs once";
    int stillOpaque = 0;
    for (std::size_t i = 3; i < source->image().rgba.size(); i += 4)
      stillOpaque += source->image().rgba[i] == 255;
    EXPECT_EQ(stillOpaque, c.opaque) << "the shared picture stays whole";
  }
}

TEST_F(ScratchCardTest, ABrushClearsADiscAndADragClearsAlongTheWay) {
  ScratchTest& card = makeCard(400, 100, 400 * 100, 10);
  frame();
  // Image pixel (x, y) sits at screen centre + (x - 200, y - 50).
  auto screenOf = [](float x, float y) { return centre({x - 200, y - 50}); };
  pressAt(screenOf(50, 50));
  frame();
  EXPECT_EQ(card.MyTex->getPixel(50, 50).a, 0.0f);
  EXPECT_EQ(card.MyTex->getPixel(58, 50).a, 0.0f) << "inside the radius";
  EXPECT_EQ(card.MyTex->getPixel(58, 58).a, 1.0f) << "in the square but outside the disc";
  for (float x = 60; x <= 350; x += 10) {
    moveTo(screenOf(x, 50));
    frame();
  }
  releaseAt(screenOf(350, 50));
  frame();
  for (int x = 60; x <= 350; x += 5) EXPECT_EQ(card.MyTex->getPixel(x, 50).a, 0.0f) << x;
  EXPECT_EQ(card.MyTex->getPixel(200, 90).a, 1.0f) << "far from the stroke";
  const std::int64_t cleared = card.colorA;
  tapAt(centre({500, 0}));  // outside the image
  EXPECT_EQ(card.colorA, cleared);
}

}  // namespace
}  // namespace rr
