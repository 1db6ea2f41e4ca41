// Pictures and text: fill shapes, rich text, texture pixels, sprite assets and their failures.
#include <gmock/gmock.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/installed_fonts.hpp"
#include "engine/assets/template.hpp"
#include "engine/image/image.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr::test {
namespace {

using ::testing::HasSubstr;

// Checks what pictures and text turn into: fill polygons by their covered area, rich text by its
// runs, textures by their pixels, and sprites and fonts by loading them from a scratch data root.
// The fill and rich text tests are tables over plain functions and need no engine. The asset tests
// share a fixture that writes a good and a broken picture, then load them by path or through a
// template, to separate a missing file from an unreadable one.
float area(const std::vector<UiVertex>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    // The modulo joins the last corner back to the first, which closes the polygon.
    Vector2 p = poly[i].position, q = poly[(i + 1) % poly.size()].position;
    a += p.x * q.y - q.x * p.y;
  }
  // The sum is twice the area and its sign depends on the winding, which may differ between
  // clockwise and counter-clockwise fills. A whole 200 by 100 rect sums to 40000 either way and
  // gives 20000.
  return std::abs(a) * 0.5f;
}

TEST(ImageFill, ShapesCoverTheFilledShareOfTheRect) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    float share;
  };
  const Case cases[] = {
      {"horizontal half", FillMethod::Horizontal, 0, 0.5f, 0.5f},
      {"vertical from the top", FillMethod::Vertical, 1, 0.3f, 0.3f},
      {"radial 360 quarter", FillMethod::Radial360, 0, 0.25f, 0.25f},
      {"radial 360 three eighths", FillMethod::Radial360, 2, 0.375f, 0.375f},
      {"radial 360 full", FillMethod::Radial360, 1, 1, 1},
      {"radial 180 half", FillMethod::Radial180, 0, 0.5f, 0.5f},
      {"radial 90 half", FillMethod::Radial90, 0, 0.5f, 0.5f},
      {"radial 90 full", FillMethod::Radial90, 3, 1, 1},
      {"nothing", FillMethod::Radial360, 0, 0, 0},
  };
  // Off the origin and twice as wide as high, so mistakes in offset or aspect show up.
  Rect r{-100, -50, 200, 100};
  for (bool clockwise : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (clockwise ? " clockwise" : " counter-clockwise"));
      auto poly = fillPolygon(r, {0, 0, 1, 1}, c.method, c.origin, c.amount, clockwise);
      // Three eighths is 7500: one quadrant of 5000 plus half of the next, 2500. That holds only
      // if the cut runs to the rect's corner; a true 45 degree line from the centre would split
      // that quadrant into 1250 and 3750.
      EXPECT_NEAR(c.share == 0 ? 0 : area(poly), c.share * 200 * 100, 1.0f);
      for (const UiVertex& v : poly) {
        // Corners lie on the rect's border, so contains has to count the edges as inside.
        EXPECT_TRUE(r.contains(v.position));
        // Cutting the picture must not stretch it: x from -100 to 100 maps to u from 0 to 1
        // whatever the amount.
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
      }
    }
}

TEST(ImageFill, HorizontalFromTheRightKeepsTheRightEnd) {
  // Origin 1 fills from the right: a quarter of 10 is 2.5, so the piece runs from 7.5 to 10.
  auto poly = fillPolygon({0, 0, 10, 10}, {0, 0, 1, 1}, FillMethod::Horizontal, 1, 0.25f, true);
  ASSERT_EQ(poly.size(), 4u);
  EXPECT_FLOAT_EQ(poly[0].position.x, 7.5f);
  EXPECT_FLOAT_EQ(poly[2].position.x, 10);
}

TEST(RichText, TagsSplitRunsAndBrokenTagsStayText) {
  // The tags in the table set red or size 40, so they can be told from this white, size 30 base.
  TextRun base;
  base.color = Color::white();
  base.size = 30;
  struct Case {
    const char* in;
    std::vector<std::pair<std::string, int>> runs;  // text, 1 bold / 2 italic / 4 coloured / 8 resized
  };
  const Case cases[] = {
      {"plain", {{"plain", 0}}},
      {"<b>Name</b>", {{"Name", 1}}},
      {"a<b>b<i>c</i></b>d", {{"a", 0}, {"b", 1}, {"c", 3}, {"d", 0}}},
      {"<color=#FF0000>red</color> <size=40>big</size>", {{"red", 4}, {" ", 0}, {"big", 8}}},
      {"<color=red>named</color>", {{"named", 4}}},
      {"<b>open only", {{"<b>open only", 0}}},
      {"close only</b>", {{"close only</b>", 0}}},
      {"<b><i>crossed</b></i>", {{"<b>", 0}, {"crossed</b>", 2}}},  // only the inner pair nests
      {"<u>unknown</u>", {{"<u>unknown</u>", 0}}},
      {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", 0}}},
      {"<color=#-1FFFF>signed</color>", {{"<color=#-1FFFF>signed</color>", 0}}},
      {"<size=-5>small</size>", {{"<size=-5>small</size>", 0}}},
      {"《隐私协议》<b>中文</b>", {{"《隐私协议》", 0}, {"中文", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto runs = parseRichText(c.in, base);
    // Must stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // The bits add up: 3 is bold and italic, as for the "c" nested in both tags.
      int style = c.runs[i].second;
      EXPECT_EQ(runs[i].text, c.runs[i].first);
      EXPECT_EQ(runs[i].bold, (style & 1) != 0);
      EXPECT_EQ(runs[i].italic, (style & 2) != 0);
      EXPECT_EQ(runs[i].color != base.color, (style & 4) != 0);
      EXPECT_EQ(runs[i].size != base.size, (style & 8) != 0);
    }
  }
  // The table only sees that a colour changed; this pins the exact one, with 80 in hexadecimal as
  // alpha 128.
  EXPECT_EQ(parseRichText("<color=#FF000080>x</color>", base)[0].color, Color::rgba8(255, 0, 0, 128));
}

TEST(Textures, PixelsCountRowsFromTheBottomAndApplyBumpsTheRevision) {
  Image img{2, 2, std::vector<std::uint8_t>(16, 0)};
  // Byte 3 is the alpha of the first stored pixel. The image stores its top row first, so in a
  // texture two rows high that pixel is found at y = 1.
  img.rgba[3] = 255;  // top left pixel opaque
  auto t = Texture::create(img);
  EXPECT_EQ(t->getPixel(0, 1).a, 1.0f);
  EXPECT_EQ(t->getPixel(0, 0).a, 0.0f);
  // Coordinates outside the 2 by 2 picture read as clear.
  EXPECT_EQ(t->getPixel(5, 5), Color::clear());
  auto rev = t->revision();
  t->setPixel(0, 1, Color::clear());
  t->apply();
  EXPECT_EQ(t->getPixel(0, 1).a, 0.0f);
  EXPECT_GT(t->revision(), rev);
}

// Pictures on disk below a scratch data root.
class SpriteAssets : public UiFixture {
 protected:
  // Static because the result is needed for the base class, before this object's own members
  // exist. The process id keeps test processes that run side by side out of each other's
  // directory.
  static EngineOptions options() {
    EngineOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / ("rr_ui_assets_" + std::to_string(::getpid()));
    return o;
  }
  // The base builds the engine on the scratch root first; the files are written afterwards and
  // found when a test loads them.
  SpriteAssets() : UiFixture(options()) {
    root = engine.resources().dataRoot();
    std::filesystem::create_directories(root / "UGUI/UI_Images/Public");
    Image key{4, 2, std::vector<std::uint8_t>(32, 200)};
    writePng(root / "UGUI/UI_Images/Public/KeyOn.png", key);
    std::ofstream(root / "UGUI/UI_Images/Public/Broken.png") << "not a picture";
  }
  // Runs before the base class is torn down, so the files go while the engine still exists.
  ~SpriteAssets() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(SpriteAssets, SpritesAndTexturesLoadWithTheirPixelSize) {
  auto sprite = engine.resources().load<Sprite>("UGUI/UI_Images/Public/KeyOn");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 4, 2}));
  EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->texture()->width(), 4);
  // The same path as above: the requested type decides whether a sprite or a texture comes back.
  auto texture = engine.resources().load<Texture>("UGUI/UI_Images/Public/KeyOn");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->height(), 2);
  Canvas* canvas = makeCanvas("Canvas");
  auto* image = makeNode("Key", canvas->transform())->getComponent<UiImage>();
  image->setSprite(sprite);
  // Takes the size from the sprite's rect, 4 by 2, so the sprite has to be set first.
  image->setNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), (Vector2{4, 2}));
}

TEST_F(SpriteAssets, AMissingSpriteLeavesTheImageEmptyAndABrokenOneNamesTheFile) {
  EXPECT_EQ(engine.resources().load<Sprite>("UGUI/UI_Images/"), nullptr);
  auto t = Template::parse(
      R"({"name": "Key", "rect": {}, "components": [{"type": "Image", "sprite": "UGUI/UI_Images/Nope"}]})",
      "UGUI/UI_Prefabs/Key", engine.resources());
  GameObject* go = instantiate(t);
  // A sprite that is not found does not stop the template from parsing or being instantiated; the
  // reference just ends up null.
  EXPECT_EQ(go->getComponent<UiImage>()->sprite(), nullptr);
  EXPECT_EQ(go->getComponent<UiImage>()->geometry().size(), 4u);  // still a plain quad
  try {
    // The file exists but cannot be decoded, so parse itself throws, before anything is
    // instantiated.
    Template::parse(
        R"({"name": "Key", "components": [{"type": "Image", "sprite": "UGUI/UI_Images/Public/Broken"}]})",
        "UGUI/UI_Prefabs/Key", engine.resources());
    ADD_FAILURE() << "no error";
  } catch (const TemplateError& e) {
    // The message has to lead both to the member in the template and to the file on disk.
    EXPECT_THAT(e.what(), HasSubstr("Image.sprite"));
    EXPECT_THAT(e.what(), HasSubstr("Broken.png"));
  }
}

TEST_F(SpriteAssets, FontReferencesNameAnInstalledFontAndFallBackWhenItIsMissing) {
  std::filesystem::create_directories(root / "Fonts");
  std::ofstream(root / "Fonts/Installed.font") << R"({"installed": "wqy-microhei.ttc"})";
  std::ofstream(root / "Fonts/Gone.font") << R"({"installed": "no-such-font.ttf"})";
  std::ofstream(root / "Fonts/Broken.font") << R"({"file": 3})";
  // Set up before the loads, so that the message about the missing font is recorded.
  log::Capture capture;
  auto installed = engine.resources().load<Font>("Fonts/Installed");
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->file, fallbackFontFile());
  auto gone = engine.resources().load<Font>("Fonts/Gone");
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->file, fallbackFontFile());
  // Both fonts end up with the fallback file, so it is this message that shows the second one was
  // not found.
  EXPECT_TRUE(capture.contains("'no-such-font.ttf' was not found"));
  try {
    // The JSON is valid but has no "installed" member, which is an error and not a case for the
    // fallback.
    engine.resources().load<Font>("Fonts/Broken");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("Broken.font"));
    EXPECT_THAT(e.what(), HasSubstr("installed"));
  }
}

TEST(Sprites, MadeFromADecodedPicture) {
  // 3 by 5 pixels of four bytes make the 60 bytes.
  Image img{3, 5, std::vector<std::uint8_t>(60, 255)};
  auto s = Sprite::fromImage(img, "icon");
  EXPECT_EQ(s->rect(), (Rect{0, 0, 3, 5}));
  EXPECT_EQ(s->uvRect(), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(s->name(), "icon");
  std::string error;
  // Bytes that do not decode give null and a reason through the pointer, without an exception.
  EXPECT_EQ(Texture::decode("garbage", "x", &error), nullptr);
  EXPECT_FALSE(error.empty());
  // A round trip through PNG: the encoded picture must decode to the same width.
  auto t = Texture::decode(encodePng(img), "y");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 3);
}

}  // namespace
}  // namespace rr::test
