// MyTool's material helpers: a renderer's own copies, the rendering modes' settings, and what each
// mode draws (through OpenGL; skipped where no context can be made).
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/primitives.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using Mode = MyTool::RenderingMode;

TEST(MyToolMaterials, CopiesBelongToTheRendererAlone) {
  rr::Engine engine;
  auto shared = std::make_shared<rr::Material>(rr::ShaderKind::Lit, "Shared");
  shared->color = rr::Color::red();
  auto second = std::make_shared<rr::Material>(rr::ShaderKind::Unlit, "Second");
  auto* r = rr::GameObject::create("Thing")->addComponent<rr::MeshRenderer>();
  r->setSharedMaterials({shared, second});
  MyTool::CopyMaterials(r);
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_NE(r->sharedMaterials()[0], shared);
  EXPECT_EQ(r->sharedMaterials()[0]->color, rr::Color::red());
  EXPECT_EQ(MyTool::materialList, r->sharedMaterials());
  r->sharedMaterials()[0]->color = rr::Color::blue();
  EXPECT_EQ(shared->color, rr::Color::red());
  MyTool::CopyMaterials_SetEachShader(r, rr::ShaderKind::Unlit);
  EXPECT_EQ(r->sharedMaterials()[0]->shader(), rr::ShaderKind::Unlit);
  EXPECT_EQ(r->sharedMaterials()[0]->color, rr::Color::blue());
  EXPECT_EQ(shared->shader(), rr::ShaderKind::Lit);
  EXPECT_THROW(MyTool::CopyMaterials(nullptr), rr::NullReference);
}

TEST(MyToolMaterials, RenderingModesSetBlendingCutOffAndOrder) {
  struct Case {
    Mode mode;
    bool transparent, alphaTest, premultiplied;
    int queue;
  };
  const Case cases[] = {
      {Mode::Cutout, false, true, false, 2450},
      {Mode::Fade, true, false, false, 3000},
      {Mode::Transparent, true, false, true, 3000},
      {Mode::Opaque, false, false, false, 2000},
  };
  rr::Material m;
  EXPECT_EQ(MyTool::Static_GetRenderingMode(m), Mode::Opaque);
  for (const Case& c : cases) {
    MyTool::Static_SetRenderingMode(m, c.mode);
    EXPECT_EQ(m.transparent, c.transparent);
    EXPECT_EQ(m.alphaTest, c.alphaTest);
    EXPECT_EQ(m.premultipliedAlpha, c.premultiplied);
    EXPECT_EQ(m.renderQueue, c.queue);
    EXPECT_EQ(MyTool::Static_GetRenderingMode(m), c.mode);
  }
}

int redAt(const rr::Image& img, const rr::Camera& cam, rr::Vector3 world) {
  const rr::Vector3 s = cam.worldToScreenPoint(world);
  const int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
  return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

TEST(MyToolMaterials, EachModeDrawsAlphaItsOwnWay) {
  rr::Engine engine;
  std::unique_ptr<rr::GameWindow> window;
  try {
    window = rr::GameWindow::open(engine, rr::WindowConfig{540, 960, "rendering modes", false, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no OpenGL context here: " << e.what();
  }
  auto* cam = rr::GameObject::create("Camera")->addComponent<rr::Camera>();
  cam->clearFlags = rr::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = rr::Color::black();
  // Unlit black at a quarter alpha, glowing red: the glow shows what alpha does to the colour.
  struct Case {
    Mode mode;
    float alpha;
    int red;
    const char* why;
  };
  const Case cases[] = {
      {Mode::Opaque, 0.25f, 255, "alpha ignored"},
      {Mode::Cutout, 0.25f, 0, "below the cut-off: not drawn"},
      {Mode::Cutout, 0.75f, 255, "above the cut-off: solid"},
      {Mode::Fade, 0.25f, 64, "faded as a whole"},
      {Mode::Transparent, 0.25f, 255, "the glow keeps its strength"},
  };
  std::vector<rr::Vector3> places;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    rr::GameObject* go = rr::GameObject::create("Cube");
    places.push_back({-2.0f + static_cast<float>(i), 0, 8});
    go->transform()->setPosition(places.back());
    go->transform()->setLocalScale({0.6f, 0.6f, 0.6f});
    go->addComponent<rr::MeshFilter>()->setSharedMesh(rr::builtinMesh("Cube"));
    auto m = std::make_shared<rr::Material>(rr::ShaderKind::Unlit);
    m->color = {0, 0, 0, cases[i].alpha};
    m->emission = rr::Color::red();
    MyTool::Static_SetRenderingMode(*m, cases[i].mode);
    go->addComponent<rr::MeshRenderer>()->setSharedMaterial(m);
  }
  engine.runFrames(2);
  std::optional<rr::Image> frame = window->capture();
  ASSERT_TRUE(frame);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(redAt(*frame, *cam, places[i]), cases[i].red, 2) << cases[i].why;
}

}  // namespace
