// Draws a known scene through OpenGL (Xvfb, or offscreen EGL) and checks its pixels: the sky gradient
// at the top, an unlit cube at its projected centre, the lit side of a cube, and a UI quad. Writes the
// frame as gl_render_test.png beside the test. Skips only when no GL context can be made.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/sprite.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/image/image.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_material.hpp"
#include "tests/engine/render/ui_nodes.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

// Each test opens a window on a fresh engine, builds a scene, runs two frames, captures the
// picture and compares chosen pixels with values worked out by hand. World points are turned into
// pixels by the same camera that drew them, so the checks depend on the camera staying where it
// was during the capture. The screen counts y from the bottom and the captured image from the top,
// which is why rows are read as h - 1 - y. The PNG is written before the pixel checks, so a failed
// check still leaves a picture to look at.
struct Rgb {
  int r, g, b;
};

// Four bytes per pixel, rows from the top, alpha dropped. In a 540 wide image, x 35 in row 924
// starts at byte (924 * 540 + 35) * 4 = 1995980. There is no range check, so the point must lie
// inside the image.
Rgb pixel(const Image& img, int x, int yFromTop) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

void expectColour(Rgb got, Rgb want, int tolerance, const char* where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// Lights do not change an unlit material, so the expected pixel is simply its colour.
std::shared_ptr<Material> unlit(Color c) {
  auto m = std::make_shared<Material>(ShaderKind::Unlit);
  m->color = c;
  return m;
}

GameObject* cube(const char* name, Vector3 at, std::shared_ptr<Material> m) {
  GameObject* go = GameObject::create(name);
  go->transform()->setPosition(at);
  go->addComponent<MeshFilter>()->setSharedMesh(builtinMesh("Cube"));
  go->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
  return go;
}

TEST(GlRender, KnownSceneHasKnownPixels) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl render test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  ASSERT_EQ(engine.input().screenWidth(), window->drawableWidth());
  // The drawable size is used for all pixel arithmetic, since it need not equal the size asked for
  // in the window config.
  const int w = window->drawableWidth(), h = window->drawableHeight();

  GameObject* camObject = GameObject::create("Camera3D");
  Camera* camera = camObject->addComponent<Camera>();
  auto sky = std::make_shared<Material>(ShaderKind::Sky);
  sky->skyTop = Color{0, 0, 1};
  sky->skyHorizon = Color{1, 1, 1};
  // With exponent 1 the expected blend at the top edge is the sine of the elevation: sin(30) = 0.5
  // mixes white and blue to (0.5, 0.5, 1), or 128, 128, 255.
  sky->skyExponent = 1;
  RenderSettings::setSkybox(sky);
  RenderSettings::setAmbientLight(Color{0.2f, 0.2f, 0.2f});

  cube("Red", {0, 0, 5}, unlit(Color::red()));
  // A lit green cube to the left, lit from its right (+X) side by a light travelling along -X.
  auto green = std::make_shared<Material>(ShaderKind::Lit);
  green->color = Color::green();
  green->smoothness = 0;
  GameObject* litCube = cube("Green", {-1.5f, 0, 8}, green);
  // The turn shows the camera two faces at once: local +X, whose normal becomes (0.71, 0, -0.71)
  // and meets the light, and local -Z, whose normal becomes (-0.71, 0, -0.71) and faces away from
  // it.
  litCube->transform()->setEulerAngles({0, 45, 0});
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>()->shadows = false;
  sun->transform()->setForward({-1, 0, 0.0001f});

  // A plain yellow UI quad in the lower left corner and two textured ones: one batch.
  auto checker = Texture::create(Image{2, 2, std::vector<std::uint8_t>(16, 255)}, "white");
  auto grey = Texture::create(Image{1, 1, {128, 128, 128, 255}}, "grey");
  // The painter holds both textures by reference, so frames may run only while they are in scope.
  // Corners go round from the lower left by way of the upper left.
  engine.system<RenderSystem>().setOverlayPainter([&](UiDrawList& list, int, int) {
    list.addQuad({Vector2{10, 10}, {10, 60}, {60, 60}, {60, 10}}, Rect(0, 0, 1, 1), Color::yellow(), nullptr);
    list.addQuad({Vector2{70, 10}, {70, 60}, {120, 60}, {120, 10}}, Rect(0, 0, 1, 1), Color::white(),
                 checker);
    list.addQuad({Vector2{130, 10}, {130, 60}, {180, 60}, {180, 10}}, Rect(0, 0, 1, 1), Color::white(), grey);
  });

  engine.runFrames(2);
  std::optional<Image> frame = window->capture();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width, w);
  ASSERT_EQ(frame->height, h);
  writePng("gl_render_test.png", *frame);

  // Top centre looks 30 degrees up: half horizon white, half top blue.
  expectColour(pixel(*frame, w / 2, 0), {128, 128, 255}, 4, "sky at the top");
  // The cube's centre lies behind its front face, but on the camera's axis, so the front face
  // covers the same pixel.
  Vector3 red = camera->worldToScreenPoint({0, 0, 5});
  expectColour(pixel(*frame, static_cast<int>(red.x), h - 1 - static_cast<int>(red.y)), {255, 0, 0}, 1,
               "red cube");
  // The green cube's lit and unlit faces.
  Vector3 litFace = camera->worldToScreenPoint(litCube->transform()->transformPoint({0.5f, 0, 0}));
  Vector3 darkFace = camera->worldToScreenPoint(litCube->transform()->transformPoint({0, 0, -0.5f}));
  Rgb lit = pixel(*frame, static_cast<int>(litFace.x), h - 1 - static_cast<int>(litFace.y));
  Rgb dark = pixel(*frame, static_cast<int>(darkFace.x), h - 1 - static_cast<int>(darkFace.y));
  // The light meets this face at 45 degrees: (0.2 + 0.707) * 255 = 231. The dark face has only 0.2
  // * 255 = 51.
  EXPECT_NEAR(lit.g, 231, 4) << "ambient 0.2 + light at 45 degrees";
  EXPECT_LT(lit.r, 10);
  EXPECT_NEAR(dark.g, 51, 4) << "ambient only: 0.2 of green";
  // UI quads, counted from the bottom.
  expectColour(pixel(*frame, 35, h - 1 - 35), {255, 235, 4}, 2, "yellow quad");
  // The samples at x 35, 95 and 155 are the middles of the three quads, well away from their
  // edges.
  expectColour(pixel(*frame, 95, h - 1 - 35), {255, 255, 255}, 1, "white texture quad");
  expectColour(pixel(*frame, 155, h - 1 - 35), {128, 128, 128}, 2, "grey texture quad");
}

TEST(GlRender, SunCastsShadows) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl shadow test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  const int h = window->drawableHeight();
  GameObject* cam = GameObject::create("Camera3D");
  Camera* camera = cam->addComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  cam->transform()->setPosition({0, 6, -6});
  cam->transform()->setEulerAngles({45, 0, 0});
  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<MeshFilter>()->setSharedMesh(builtinMesh("Plane"));
  auto grey = std::make_shared<Material>(ShaderKind::Lit);
  grey->smoothness = 0;
  floor->addComponent<MeshRenderer>()->setSharedMaterial(grey);
  cube("Block", {0, 1.5f, 0}, grey);
  // Cut-out blocks: one below its cut-off everywhere (not there, no shadow), one above it (solid).
  for (auto [x, alpha] : {std::pair{-2.5f, 0.25f}, std::pair{2.5f, 0.75f}}) {
    auto leaves = std::make_shared<Material>(ShaderKind::Lit);
    leaves->color.a = alpha;
    leaves->alphaTest = true;
    leaves->renderQueue = 2450;
    cube("CutOut", {x, 1.5f, 0}, leaves);
  }
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>();
  sun->transform()->setForward({0, -1, 0.001f});  // straight down
  engine.runFrames(2);
  std::optional<Image> frame = window->capture();
  ASSERT_TRUE(frame);
  writePng("gl_shadow_test.png", *frame);
  auto at = [&](Vector3 world) {
    Vector3 s = camera->worldToScreenPoint(world);
    return pixel(*frame, static_cast<int>(s.x), h - 1 - static_cast<int>(s.y));
  };
  Rgb under = at({0, 0, -0.3f}), open = at({0, 0, -3});
  EXPECT_GT(open.r, under.r + 30) << "the floor under the block is in its shadow";
  EXPECT_NEAR(at({-2.5f, 0, -0.3f}).r, open.r, 3) << "a block cut away entirely casts no shadow";
  EXPECT_GT(open.r, at({2.5f, 0, -0.3f}).r + 30) << "a cut-out block above its cut-off casts one";
}

TEST(GlRender, CanvasWithImagesAndChineseText) {
  registerUiTypes();
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl ui test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  const int h = window->drawableHeight();
  GameObject::create("Camera")->addComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
  GameObject* root = GameObject::createWith<RectTransform>("Canvas");
  root->addComponent<Canvas>()->refresh();
  auto place = [&](const char* name, Vector2 at, Vector2 size) {
    return test::uiNodeAt(name, root->transform(), at, size);
  };
  // A full screen of buttons: 60 images over 3 textures, each with a label.
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    std::uint8_t v = static_cast<std::uint8_t>(80 + 60 * i);
    Image img{8, 8, std::vector<std::uint8_t>(256, v)};
    // The fill wrote the grey value into alpha as well; every fourth byte is set back to opaque.
    for (std::size_t p = 3; p < img.rgba.size(); p += 4) img.rgba[p] = 255;
    sprites.push_back(Sprite::fromImage(img, "s"));
  }
  // Five columns and twelve rows, ending at x 530 and y 905. Neighbours use different sprites, so
  // drawing strictly in tree order would change texture at every button.
  for (int i = 0; i < 60; ++i) {
    GameObject* b = place("Button", {10.0f + (i % 5) * 105, 10.0f + (i / 5) * 75}, {100, 70});
    b->addComponent<UiImage>()->setSprite(sprites[static_cast<std::size_t>(i % 3)]);
    GameObject* label = GameObject::createWith<RectTransform>("Text", b->transform());
    auto* t = label->addComponent<Text>();
    t->setText(i % 2 ? "领取" : "Get 50");
    t->setFontSize(24);
    t->setAlignment(TextAnchor::MiddleCenter);
    label->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    label->getComponent<RectTransform>()->setSizeDelta({0, 0});
  }
  auto* title = place("Title", {20, 900}, {500, 50})->addComponent<Text>();
  title->setText("<b>恭喜过关</b> Level 12");
  title->setFontSize(36);
  title->setColor(Color::yellow());
  engine.runFrames(2);
  int uiCalls = engine.system<RenderSystem>().device()->drawCalls();
  std::optional<Image> frame = window->capture();
  ASSERT_TRUE(frame);
  writePng("gl_ui_test.png", *frame);
  // Four draws are enough for three sprite textures and one glyph atlas.
  EXPECT_LE(uiCalls, 4) << "a screen of images and texts in a handful of draws";
  // The first button's corner shows its sprite's grey.
  expectColour(pixel(*frame, 14, h - 1 - 14), {80, 80, 80}, 2, "button sprite");
  // The title puts yellow pixels in its rect.
  int yellow = 0;
  // The title's rect spans 900 to 950 from the bottom, so its rows are h - 950 to h - 900 from the
  // top. Grey buttons cannot be counted by mistake, as their red and blue are equal.
  for (int y = h - 950; y < h - 900; ++y)
    for (int x = 20; x < 520; ++x) {
      Rgb p = pixel(*frame, x, y);
      yellow += p.r > 200 && p.g > 180 && p.b < 80;
    }
  EXPECT_GT(yellow, 400);
}

// Large UI quads are drawn on their own (plain colour without a texture lookup, opaque ones without
// blending) and keep their order with the small quads around them; a lower render scale shrinks the
// 3D pass only. Both must leave the picture as it was.
TEST(GlRender, LargeUiQuadsAndLowerRenderScaleKeepThePicture) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl scale test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  const int w = window->drawableWidth(), h = window->drawableHeight();
  GameObject* camObject = GameObject::create("Camera3D");
  Camera* camera = camObject->addComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::black();
  cube("Red", {0, 0, 5}, unlit(Color::red()));
  auto opaqueBlue = Texture::create(Image{4, 4, std::vector<std::uint8_t>(64, 255)}, "blue");
  for (std::size_t p = 0; p < 64; p += 4)
    opaqueBlue->setPixel(static_cast<int>(p / 4 % 4), static_cast<int>(p / 16), Color::blue());
  opaqueBlue->apply();
  engine.system<RenderSystem>().setOverlayPainter([&](UiDrawList& list, int sw, int sh) {
    // A full-screen veil of half black, then a small yellow quad, then a large opaque blue picture
    // along the bottom and a small white quad on it.
    const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
    list.addQuad({Vector2{0, 0}, {0, fh}, {fw, fh}, {fw, 0}}, Rect(0, 0, 1, 1), Color{0, 0, 0, 0.5f},
                 nullptr);
    list.addQuad({Vector2{10, 300}, {10, 340}, {50, 340}, {50, 300}}, Rect(0, 0, 1, 1), Color::yellow(),
                 nullptr);
    list.addQuad({Vector2{0, 0}, {0, 200}, {fw, 200}, {fw, 0}}, Rect(0, 0, 1, 1), Color::white(), opaqueBlue);
    list.addQuad({Vector2{20, 20}, {20, 60}, {60, 60}, {60, 20}}, Rect(0, 0, 1, 1), Color::white(), nullptr);
  });
  auto* gl = dynamic_cast<GlRenderer*>(engine.system<RenderSystem>().device());
  ASSERT_NE(gl, nullptr);
  for (std::size_t step : {std::size_t{0}, AdaptiveQuality::steps().size() - 1}) {
    engine.system<RenderSystem>().adapt(step);
    engine.runFrames(2);
    const long long uploads = gl->uiAtlasUploads();
    engine.runFrames(3);
    EXPECT_EQ(gl->uiAtlasUploads(), uploads) << "a steady screen copies nothing more into the UI atlas";
    std::optional<Image> frame = window->capture();
    ASSERT_TRUE(frame);
    writePng(step ? "gl_scale_test_low.png" : "gl_scale_test.png", *frame);
    std::string at = "step " + std::to_string(step) + ": ";
    Vector3 red = camera->worldToScreenPoint({0, 0, 5});
    expectColour(pixel(*frame, static_cast<int>(red.x), h - 1 - static_cast<int>(red.y)), {128, 0, 0}, 2,
                 (at + "red cube under the veil").c_str());
    expectColour(pixel(*frame, w / 2, 100), {0, 0, 0}, 1, (at + "background under the veil").c_str());
    // UI edges stay at full resolution: the first and last pixel rows of the yellow quad.
    expectColour(pixel(*frame, 10, h - 1 - 300), {255, 235, 4}, 2, (at + "yellow quad's corner").c_str());
    expectColour(pixel(*frame, 49, h - 1 - 339), {255, 235, 4}, 2, (at + "yellow quad's far corner").c_str());
    expectColour(pixel(*frame, 9, h - 1 - 300), {0, 0, 0}, 1, (at + "beside the yellow quad").c_str());
    expectColour(pixel(*frame, w / 2, h - 1 - 100), {0, 0, 255}, 1, (at + "opaque blue picture").c_str());
    expectColour(pixel(*frame, 40, h - 1 - 40), {255, 255, 255}, 1, (at + "white quad on the blue").c_str());
  }
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A UI material draws its picture with the data's fragment program and its values; a material whose
// shader the data lacks draws with the standard program and is reported once.
TEST(GlRender, UiMaterialsDrawWithTheirOwnProgram) {
  registerUiTypes();
  registerRenderTypes();
  test::TempDir data;
  std::filesystem::create_directories(data / "Shaders");
  std::ofstream(data / "Shaders" / "Tint.glsl") << R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform float uGain;
out vec4 fragColor;
void main() { fragColor = vec4(uTint.rgb * uGain, texture(uMainTex, vUv).a); }
)";
  Engine engine(EngineOptions{data.path()});
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{200, 100, "gl ui material test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  GameObject::create("Camera")->addComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
  GameObject* root = GameObject::createWith<RectTransform>("Canvas");
  root->addComponent<Canvas>()->refresh();
  Image grey{4, 4, std::vector<std::uint8_t>(64, 128)};
  for (std::size_t p = 3; p < grey.rgba.size(); p += 4) grey.rgba[p] = 255;
  std::shared_ptr<Sprite> sprite = Sprite::fromImage(grey, "grey");
  auto image = [&](const char* name, float x, const char* shader) {
    auto* img = test::uiNodeAt(name, root->transform(), {x, 0}, {100, 100})->addComponent<UiImage>();
    img->setSprite(sprite);
    auto material = std::make_shared<UiMaterial>();
    material->shader = shader;
    material->SetColor("uTint", Color{1, 0.5f, 0, 1});
    material->SetFloat("uGain", 0.8f);
    img->setMaterial(material);
    return img;
  };
  image("Tinted", 0, "Shaders/Tint");
  image("Missing", 100, "Shaders/Missing");
  log::Capture logs;
  engine.runFrames(2);
  std::optional<Image> frame = window->capture();
  ASSERT_TRUE(frame);
  Rgb tinted = pixel(*frame, 50, 50), plain = pixel(*frame, 150, 50);
  EXPECT_NEAR(tinted.r, 204, 3);
  EXPECT_NEAR(tinted.g, 102, 3);
  EXPECT_NEAR(tinted.b, 0, 3);
  EXPECT_NEAR(plain.r, 128, 3) << "drawn as it would be without the material";
  EXPECT_NEAR(plain.g, 128, 3);
  EXPECT_EQ(logs.count("UI material: no shader 'Shaders/Missing' in the data"), 1u) << "once, not each frame";
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A picture whose every pixel tells where it lies (red across, green down, blue 255).
std::shared_ptr<Texture> coordinates(int w, int h) {
  Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
    }
  return Texture::create(std::move(img), "coordinates");
}

// The loading screen's first frames draw every UI batch with one program (one picture, blended) until
// the programs of the others are compiled ahead; the picture must not change when they take over.
// Pictures too large for the atlas sit in textures grown to powers of two: their pixels, edges
// included, land where they did.
TEST(GlRender, UiLooksTheSameWhileItsProgramsCompileAhead) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl warm-up test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  const int h = window->drawableHeight();
  Camera* camera = GameObject::create("Camera")->addComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::black();
  auto large = coordinates(300, 260);  // kept out of the atlas, sides not powers of two
  auto small = coordinates(20, 10);
  auto opaqueGrey = Texture::create(Image{2, 2, std::vector<std::uint8_t>(16, 128)}, "grey");
  for (int i = 0; i < 4; ++i) opaqueGrey->setPixel(i % 2, i / 2, Color{0.5f, 0.5f, 0.5f, 1});
  opaqueGrey->apply();
  engine.system<RenderSystem>().setOverlayPainter([&](UiDrawList& list, int sw, int sh) {
    const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
    // A large opaque picture, a large plain veil, small quads of two pictures and plain colour, and
    // the large picture at its own size.
    list.addQuad({Vector2{0, 0}, {0, fh / 2}, {fw, fh / 2}, {fw, 0}}, Rect(0, 0, 1, 1), Color::white(),
                 opaqueGrey);
    list.addQuad({Vector2{0, fh / 2}, {0, fh}, {fw, fh}, {fw, fh / 2}}, Rect(0, 0, 1, 1),
                 Color{0.2f, 0.1f, 0.6f, 0.7f}, nullptr);
    list.addQuad({Vector2{10, 10}, {10, 50}, {90, 50}, {90, 10}}, Rect(0, 0, 1, 1), Color::white(), small);
    list.addQuad({Vector2{100, 10}, {100, 50}, {140, 50}, {140, 10}}, Rect(0, 0, 1, 1), Color{1, 1, 0, 0.5f},
                 nullptr);
    list.addQuad({Vector2{150, 10}, {150, 50}, {190, 50}, {190, 10}}, Rect(0, 0, 1, 1), Color::white(),
                 opaqueGrey);
    list.addQuad({Vector2{200, 600}, {200, 860}, {500, 860}, {500, 600}}, Rect(0, 0, 1, 1), Color::white(),
                 large);
  });
  auto* gl = dynamic_cast<GlRenderer*>(engine.system<RenderSystem>().device());
  ASSERT_NE(gl, nullptr);
  engine.system<RenderSystem>().prepareShaders();
  engine.runFrames(1);
  std::optional<Image> first = window->capture();
  ASSERT_TRUE(first);
  int frames = 0;
  while (gl->preparingShaders() && frames++ < 200) engine.runFrames(1);
  EXPECT_FALSE(gl->preparingShaders());
  engine.runFrames(1);
  std::optional<Image> later = window->capture();
  ASSERT_TRUE(later);
  writePng("gl_warm_up_test.png", *later);
  int differing = 0;
  for (std::size_t i = 0; i < first->rgba.size(); ++i)
    differing += std::abs(first->rgba[i] - later->rgba[i]) > 1;
  EXPECT_EQ(differing, 0) << "the restrained first frame and a later one";
  // The large picture, bottom left at (200, 600) in the UI's upward coordinates.
  auto at = [&](int x, int y) { return pixel(*later, 200 + x, h - 1 - (600 + y)); };
  expectColour(at(0, 0), {0, 255, 255}, 1, "the picture's first pixel of its bottom row");
  expectColour(at(299, 0), {255, 255, 255}, 1, "its bottom right pixel");
  expectColour(at(299, 259), {255, 0, 255}, 1, "its top right pixel");
  expectColour(at(150, 130), {150 * 255 / 299, 129 * 255 / 259, 255}, 2, "its middle");
  expectColour(pixel(*later, 501, h - 1 - 700), {36, 18, 107}, 3, "the veil beside it");
}

// A large picture kept out of the atlas (the font atlas) sends only the rows its last change touched;
// a renderer that missed a change takes the whole picture again.
TEST(GlRender, AChangedLargePictureSendsItsChangedRows) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{540, 960, "gl rows test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  const int h = window->drawableHeight();
  GameObject::create("Camera")->addComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
  auto picture = coordinates(512, 512);  // green falls from the bottom row up
  engine.system<RenderSystem>().setOverlayPainter([&](UiDrawList& list, int, int) {
    list.addQuad({Vector2{0, 0}, {0, 512}, {512, 512}, {512, 0}}, Rect(0, 0, 1, 1), Color::white(), picture);
  });
  auto* gl = dynamic_cast<GlRenderer*>(engine.system<RenderSystem>().device());
  ASSERT_NE(gl, nullptr);
  engine.runFrames(1);
  const long long first = gl->uiOwnRowsUploaded();
  EXPECT_EQ(first, 512);
  auto paintRow = [&](int y, Color c) {
    for (int x = 0; x < 512; ++x) picture->setPixel(x, y, c);
  };
  auto at = [&](const Image& frame, int x, int y) { return pixel(frame, x, h - 1 - y); };

  paintRow(100, Color::red());
  paintRow(103, Color::red());
  picture->apply();
  engine.runFrames(1);
  EXPECT_EQ(gl->uiOwnRowsUploaded() - first, 4) << "rows 100 to 103";
  std::optional<Image> frame = window->capture();
  ASSERT_TRUE(frame);
  expectColour(at(*frame, 300, 100), {255, 0, 0}, 1, "a changed row");
  expectColour(at(*frame, 300, 103), {255, 0, 0}, 1, "the last changed row");
  expectColour(at(*frame, 300, 102), {300 * 255 / 511, (511 - 102) * 255 / 511, 255}, 2,
               "a row between, as it was");
  expectColour(at(*frame, 300, 400), {300 * 255 / 511, (511 - 400) * 255 / 511, 255}, 2, "a row far off");

  // Two changes published before the next frame: the second one's rows alone would lose the first.
  paintRow(10, Color::green());
  picture->apply();
  paintRow(450, Color::blue());
  picture->apply();
  const long long before = gl->uiOwnRowsUploaded();
  engine.runFrames(1);
  EXPECT_EQ(gl->uiOwnRowsUploaded() - before, 512);
  frame = window->capture();
  ASSERT_TRUE(frame);
  expectColour(at(*frame, 300, 10), {0, 255, 0}, 1, "the first of two changes");
  expectColour(at(*frame, 300, 450), {0, 0, 255}, 1, "the second");

  // Nothing changed: nothing sent.
  const long long steady = gl->uiOwnRowsUploaded();
  engine.runFrames(2);
  EXPECT_EQ(gl->uiOwnRowsUploaded(), steady);
}

// Material pictures bring their own mip levels: a fine checkerboard far away is its mean, grey.
TEST(GlRender, MinifiedPicturesShowTheirMean) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{200, 200, "gl mip test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  GameObject* camObject = GameObject::create("Camera3D");
  camObject->addComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
  for (int side : {64, 48}) {  // the second halves to odd sides (48, 24, 12, 6, 3, 1)
    Image img{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if ((x + y) % 2)
          std::fill_n(&img.rgba[(static_cast<std::size_t>(y) * side + x) * 4], 3, std::uint8_t{0});
    auto m = std::make_shared<Material>(ShaderKind::Unlit);
    m->texture = Texture::create(std::move(img), "checker");
    GameObject* far = cube("Far", {0, 0, 60}, m);
    engine.runFrames(2);
    std::optional<Image> frame = window->capture();
    ASSERT_TRUE(frame);
    Rgb mid = pixel(*frame, 100, 100);
    EXPECT_NEAR(mid.r, 128, 12) << side;
    EXPECT_NEAR(mid.g, 128, 12) << side;
    destroyImmediate(far);
  }
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The mesh programs drawn through one shared vertex stage give the pixels of programs linked each
// with its own: materials of two programs, tiled differently, drawn in turns (A, B, then A again
// with the material it drew first), so that a vertex-stage value left by the other program shows.
TEST(GlRender, ASharedVertexStageDrawsAsLinkedPrograms) {
  Engine engine;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, WindowConfig{240, 240, "gl stages test", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  if (!GlProgram::separableStages()) GTEST_SKIP() << "the driver has no separable stages";
  GameObject* camObject = GameObject::create("Camera3D");
  Camera* camera = camObject->addComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::black();
  GameObject::create("Sun")->addComponent<Light>()->shadows = false;
  auto texture = coordinates(16, 16);
  auto material = [&](ShaderKind kind, Vector2 tiling) {
    auto m = std::make_shared<Material>(kind);
    m->texture = texture;
    m->tiling = tiling;
    m->smoothness = 0.5f;
    return m;
  };
  auto tiledLit = material(ShaderKind::Lit, {3, 2});
  cube("Near", {-0.6f, 0, 4}, tiledLit);
  cube("Middle", {0.6f, 0, 5}, material(ShaderKind::Unlit, {1, 1}));
  cube("Far", {0, 1.2f, 6}, tiledLit);
  std::optional<Image> frames[2];
  for (bool shared : {true, false}) {
    GlRenderer::Options options;
    options.sharedVertexStage = shared;
    engine.system<RenderSystem>().attachDevice(std::make_unique<GlRenderer>(options));
    engine.runFrames(2);
    frames[shared ? 0 : 1] = window->capture();
    ASSERT_TRUE(frames[shared ? 0 : 1]);
  }
  writePng("gl_stages_test.png", *frames[0]);
  int differing = 0, lit = 0;
  for (std::size_t i = 0; i < frames[0]->rgba.size(); ++i) {
    differing += std::abs(frames[0]->rgba[i] - frames[1]->rgba[i]) > 1;
    lit += frames[0]->rgba[i] > 20 && i % 4 != 3;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 3000) << "the cubes are in view";
}

}  // namespace
}  // namespace rr
