// Materials from `.mat` text: members, defaults, render queues, and messages for bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/sprite.hpp"
#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

// Checks what the material parser makes of good and bad JSON, using small `.mat` files and a
// picture under a scratch data root. The constructor lays out those files and registers the UI and
// render types before it builds the engine on that root. Three tests hand text straight to parse,
// which looks up textures through the engine's resources; the last goes through loadResource and
// the files on disk. Bad input is expected to surface as MaterialError.
class MaterialTest : public ::testing::Test {
 protected:
  MaterialTest() : root(dir.path()) {
    std::filesystem::create_directories(root / "SkyBox");
    Image img{2, 2, std::vector<std::uint8_t>(16, 200)};
    writePng(root / "SkyBox/Stars.png", img);
    // The stream is a temporary, so it closes at the end of the statement and the text is on disk
    // before a test loads it.
    std::ofstream(root / "SkyBox/Night.mat")
        << R"({"shader": "sky", "texture": "SkyBox/Stars", "color": "#8080FF"})";
    std::ofstream(root / "SkyBox/Broken.mat") << R"({"shader": "sky", "topColor": "blue"})";
    registerUiTypes();
    registerRenderTypes();
    engine = std::make_unique<Engine>(EngineOptions{root});
  }
  // The engine goes first, while the directory members are still there.
  ~MaterialTest() override { engine.reset(); }
  std::shared_ptr<Material> parse(const char* text) {
    return Material::parse(text, "Test/M", engine->resources());
  }
  // Declared before root, because members are initialised in this order and root takes its value
  // from dir.path().
  test::TempDir dir;
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
};

TEST_F(MaterialTest, ReadsEveryKindOfMember) {
  auto lit = parse(R"({"shader": "lit", "color": "#FF8000", "emission": [0.1, 0.2, 0.3, 1], "smoothness": 2,
                      "tiling": [2, 3], "offset": [0.5, 0], "doubleSided": true, "floats": {"_Power": 0.55},
                      "colors": {"_FlowlightColor": [1, 0.92, 0.016, 1]}})");
  EXPECT_EQ(lit->shader(), ShaderKind::Lit);
  // 80 in hexadecimal is 128, so green is about 0.502.
  EXPECT_FLOAT_EQ(lit->color.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(lit->emission.b, 0.3f);
  EXPECT_FLOAT_EQ(lit->smoothness, 1.0f);  // clamped
  EXPECT_EQ(lit->tiling, (Vector2{2, 3}));
  EXPECT_TRUE(lit->doubleSided);
  EXPECT_FALSE(lit->blended());
  EXPECT_FLOAT_EQ(lit->getFloat("_Power"), 0.55f);
  EXPECT_FLOAT_EQ(lit->getColor("_FlowlightColor").g, 0.92f);
  // A name the text did not set gives the caller's default.
  EXPECT_FLOAT_EQ(lit->getFloat("_Missing", 7), 7.0f);

  auto glass = parse(R"({"shader": "unlit", "color": [1, 1, 1, 0.5], "transparent": true})");
  EXPECT_TRUE(glass->blended());
  // The text gives no queue: 3000 follows from the transparent flag, as 1000 follows from the sky
  // shader below.
  EXPECT_EQ(glass->renderQueue, 3000);
  auto sky = parse(R"({"shader": "sky", "topColor": "#0000FF", "horizonColor": "#FFFFFF", "exponent": 0.5})");
  EXPECT_EQ(sky->renderQueue, 1000);
  EXPECT_FLOAT_EQ(sky->skyTop.b, 1.0f);
  EXPECT_FLOAT_EQ(sky->skyExponent, 0.5f);
  EXPECT_EQ(parse(R"({"shader": "particle", "additive": true})")->additive, true);
  auto leaves = parse(R"({"shader": "lit", "alphaTest": true, "alphaCutoff": 0.3})");
  EXPECT_TRUE(leaves->alphaTest);
  EXPECT_FLOAT_EQ(leaves->alphaCutoff, 0.3f);
  EXPECT_EQ(leaves->renderQueue, 2450);  // cut-outs draw after the solid surfaces
  EXPECT_FALSE(leaves->blended());
  auto window = parse(R"({"shader": "lit", "transparent": true, "premultipliedAlpha": true})");
  EXPECT_TRUE(window->premultipliedAlpha);
  EXPECT_EQ(window->renderQueue, 3000);
}

TEST_F(MaterialTest, CloneAndNamedColoursMapToTheMainMembers) {
  auto m = parse(R"({"shader": "lit"})");
  auto copy = m->clone();
  copy->setColor("_Color", Color::red());
  EXPECT_EQ(copy->color, Color::red());
  // The clone holds its own colour, so tinting it must leave the source at its white default.
  EXPECT_EQ(m->color, Color::white());
  EXPECT_EQ(copy->name(), "Test/M (Instance)");
}

TEST_F(MaterialTest, BadFilesNameTheFileAndTheMember) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"{not json", "material Test/M: not JSON"},
      {"[1]", "must hold one JSON object"},
      {R"({"color": "#FFFFFF"})", "member \"shader\" (text) is missing"},
      {R"({"shader": "toon"})", "unknown shader 'toon' (known: lit, unlit, sky"},
      {R"({"shader": "lit", "colour": "#FFFFFF"})", "member \"colour\": unknown member"},
      {R"({"shader": "lit", "color": "bright"})", "member \"color\""},
      {R"({"shader": "lit", "texture": "Textures/None"})",
       "member \"texture\": texture 'Textures/None' not found"},
      {R"({"shader": "lit", "floats": [1]})", "member \"floats\": expected an object"},
  };
  // A rejected text must throw MaterialError; an exception of another type is not caught here and
  // fails the test.
  for (const Case& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const MaterialError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(MaterialTest, LoadedByResourcePathWithItsTexture) {
  auto night = loadResource<Material>("SkyBox/Night");
  ASSERT_TRUE(night);
  EXPECT_EQ(night->shader(), ShaderKind::Sky);
  ASSERT_TRUE(night->texture);
  EXPECT_EQ(night->texture->width(), 2);
  // A file that does not exist gives null, while one that exists but does not parse throws. Broken
  // has a known shader and a known member, but "blue" is no colour the parser accepts.
  EXPECT_EQ(loadResource<Material>("SkyBox/Day"), nullptr);
  EXPECT_THROW(loadResource<Material>("SkyBox/Broken"), MaterialError);
}

}  // namespace
}  // namespace rr
