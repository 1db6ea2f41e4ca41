// ImageFlow gives its image a material of the stripe shader, with where the sprite lies in its texture,
// and sets the moving values every frame (length and skew clamped).
#include <gtest/gtest.h>

#include "dev/image_flow.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_material.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr {
namespace {

class ImageFlowTest : public test::UiFixture {};

TEST_F(ImageFlowTest, TheMaterialKnowsTheSpritesPlaceAndFollowsGameTime) {
  Canvas* canvas = makeCanvas("Canvas");
  GameObject* node = makeNode("Button", canvas->transform());
  // 200 x 100 pixels of 4 bytes each, all 255.
  auto texture = Texture::create(Image{200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255)}, "atlas");
  // In the 200 x 100 texture this gives the rates 100/200 and 50/100, both 0.5, and the offsets
  // 50/200 and 25/100, both 0.25.
  node->getComponent<UiImage>()->setSprite(Sprite::create(texture, Rect{50, 25, 100, 50}));
  auto* flow = node->addComponent<ImageFlow>();
  // One value lies above its range and the other below, so both ends of the clamping are tried:
  // 0.9 becomes 0.5 and -2 becomes 0.
  flow->length = 0.9f;
  flow->skewRadio = -2;
  frame();
  const std::shared_ptr<UiMaterial>& material = node->getComponent<UiImage>()->material();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader, "Shaders/UI_Flowlight");
  EXPECT_FLOAT_EQ(material->floats.at("_WidthRate"), 0.5f);
  EXPECT_FLOAT_EQ(material->floats.at("_HeightRate"), 0.5f);
  EXPECT_FLOAT_EQ(material->floats.at("_XOffset"), 0.25f);
  EXPECT_FLOAT_EQ(material->floats.at("_YOffset"), 0.25f);
  EXPECT_FLOAT_EQ(material->floats.at("_Lengthlitandlar"), 0.5f) << "clamped to 0..0.5";
  EXPECT_FLOAT_EQ(material->floats.at("_SkewRadio"), 0.0f) << "clamped to 0..1";
  EXPECT_FLOAT_EQ(material->floats.at("_Power"), 0.55f);
  // The parentheses around the colour keep the macro from splitting it at its commas.
  EXPECT_EQ(material->colors.at("_FlowlightColor"), (Color{1, 0.92156863f, 0.015686275f, 1}));
  engine.runFor(1.0);
  EXPECT_NEAR(material->floats.at("_MoveTime"), Time::time(), 1e-4);
  // Keeps the comparison above from passing with both times at zero.
  EXPECT_GT(material->floats.at("_MoveTime"), 0.9f);
}

TEST_F(ImageFlowTest, OnAnythingButAnImageItDoesNothing) {
  Canvas* canvas = makeCanvas("Canvas");
  // The final false leaves out the UiImage that the node in the test above came with.
  GameObject* node = makeNode("Label", canvas->transform(), {0, 0}, {100, 100}, false);
  auto* flow = node->addComponent<ImageFlow>();
  frame();
  EXPECT_FALSE(flow->imageMat);
}

}  // namespace
}  // namespace rr
