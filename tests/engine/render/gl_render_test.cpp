// Draws a known scene through OpenGL (Xvfb, or offscreen EGL) and checks its pixels: the sky gradient
// at the top, an unlit cube at its projected centre, the lit side of a cube, and a UI quad. Writes the
// frame as gl_render_test.png beside the test. Skips only when no GL context can be made.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/image/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/sprite.hpp"

namespace rr {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(const Image& img, int x, int yFromTop) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

void expectColour(Rgb got, Rgb want, int tolerance, const char* where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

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
  const int w = window->drawableWidth(), h = window->drawableHeight();

  GameObject* camObject = GameObject::create("Camera3D");
  Camera* camera = camObject->addComponent<Camera>();
  auto sky = std::make_shared<Material>(ShaderKind::Sky);
  sky->skyTop = Color{0, 0, 1};
  sky->skyHorizon = Color{1, 1, 1};
  sky->skyExponent = 1;
  RenderSettings::setSkybox(sky);
  RenderSettings::setAmbientLight(Color{0.2f, 0.2f, 0.2f});

  cube("Red", {0, 0, 5}, unlit(Color::red()));
  // A lit green cube to the left, lit from its right (+X) side by a light travelling along -X.
  auto green = std::make_shared<Material>(ShaderKind::Lit);
  green->color = Color::green();
  green->smoothness = 0;
  GameObject* litCube = cube("Green", {-1.5f, 0, 8}, green);
  litCube->transform()->setEulerAngles({0, 45, 0});
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>()->shadows = false;
  sun->transform()->setForward({-1, 0, 0.0001f});

  // A plain yellow UI quad in the lower left corner and two textured ones: one batch.
  auto checker = Texture::create(Image{2, 2, std::vector<std::uint8_t>(16, 255)}, "white");
  auto grey = Texture::create(Image{1, 1, {128, 128, 128, 255}}, "grey");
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
  Vector3 red = camera->worldToScreenPoint({0, 0, 5});
  expectColour(pixel(*frame, static_cast<int>(red.x), h - 1 - static_cast<int>(red.y)), {255, 0, 0}, 1,
               "red cube");
  // The green cube's lit and unlit faces.
  Vector3 litFace = camera->worldToScreenPoint(litCube->transform()->transformPoint({0.5f, 0, 0}));
  Vector3 darkFace = camera->worldToScreenPoint(litCube->transform()->transformPoint({0, 0, -0.5f}));
  Rgb lit = pixel(*frame, static_cast<int>(litFace.x), h - 1 - static_cast<int>(litFace.y));
  Rgb dark = pixel(*frame, static_cast<int>(darkFace.x), h - 1 - static_cast<int>(darkFace.y));
  EXPECT_NEAR(lit.g, 231, 4) << "ambient 0.2 + light at 45 degrees";
  EXPECT_LT(lit.r, 10);
  EXPECT_NEAR(dark.g, 51, 4) << "ambient only: 0.2 of green";
  // UI quads, counted from the bottom.
  expectColour(pixel(*frame, 35, h - 1 - 35), {255, 235, 4}, 2, "yellow quad");
  expectColour(pixel(*frame, 95, h - 1 - 35), {255, 255, 255}, 1, "white texture quad");
  expectColour(pixel(*frame, 155, h - 1 - 35), {128, 128, 128}, 2, "grey texture quad");
}

}  // namespace
}  // namespace rr
