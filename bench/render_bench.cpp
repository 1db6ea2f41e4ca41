// Frame time at 540x960 on the software renderer: three level pieces of course geometry with
// obstacles, coins, a shadowing sun, sky and particles, under a full screen of UI. Every frame is
// drawn, swapped and finished; the empty frame (clear and swap) is the floor the others are read
// against. The rasteriser's thread count is fixed per process (LP_NUM_THREADS): bench/render_threads.sh
// runs this program at 1, 2, 4 and 8 threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "gameplay/course_mesh.hpp"

namespace rr {
namespace {

std::shared_ptr<Material> lit(Color c) {
  // Each call makes a new material, so only shapes handed the same pointer share one; setting a
  // field on it afterwards reaches all of them.
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->color = c;
  return m;
}

// Position and scale are local to `parent`; without one they are world values. The object is
// returned so that a caller can go on to turn it, as the coins do.
GameObject* shape(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at,
                  Vector3 scale = vec3::one, Transform* parent = nullptr) {
  GameObject* go = GameObject::create("Shape", parent);
  go->transform()->setLocalPosition(at);
  go->transform()->setLocalScale(scale);
  go->addComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
  go->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
  return go;
}

// One level piece: floors, a half-pipe, a tube, rails, obstacles and a line of coins.
void buildPiece(int index) {
  GameObject* root = GameObject::create("Level");
  // Pieces follow each other along z and step down: index 2 sits at y -8, z 120. Everything below
  // is placed relative to this root.
  root->transform()->setPosition({0, -4.0f * index, 60.0f * index});
  const char* specs[] = {
      R"({"profile": "floor", "width": 5, "path": [{"straight": 12}, {"turn": 45, "radius": 10}]})",
      R"({"profile": "halfPipe", "radius": 2.5, "sides": 20, "path": [{"straight": 10, "rise": -2}, {"turn": -60, "radius": 12}]})",
      R"({"profile": "tube", "radius": 1.6, "sides": 24, "path": [{"straight": 8}, {"turn": 90, "radius": 8}]})",
      R"({"profile": "twinRail", "gauge": 1.2, "radius": 0.12, "path": [{"straight": 10}, {"turn": -30, "radius": 15}]})",
  };
  auto course = lit({0.85f, 0.85f, 0.9f});
  auto pipe = lit({0.3f, 0.6f, 0.95f});
  pipe->doubleSided = true;
  float z = 0;
  for (int i = 0; i < 4; ++i) {
    // The parts sit 14 apart, each half a unit lower and alternately 3 to the side: i = 3 lands at
    // {3, -1.5, 42}. The tube, i = 2, is the only one to take the double-sided material.
    shape(courseMeshFromJson(Json::parse(specs[i])), i == 2 ? pipe : course, {(i % 2) * 3.0f, -0.5f * i, z},
          vec3::one, root->transform());
    z += 14;
  }
  auto red = lit({0.9f, 0.25f, 0.2f});
  auto gold = lit({1, 0.8f, 0.1f});
  gold->smoothness = 0.8f;
  const char* obstacles[] = {"Cube", "Cylinder", "Capsule", "Sphere"};
  // Shapes repeat every 4 and lanes every 5, so a pairing returns only after 20. The last obstacle
  // is at z 52.6, short of the next piece at 60.
  for (int i = 0; i < 24; ++i)
    shape(builtinMesh(obstacles[i % 4]), red, {-2.0f + (i % 5), 0.8f, 2.0f + i * 2.2f}, {0.6f, 0.6f, 0.6f},
          root->transform());
  // The cylinder is flattened along its own y, then the quarter turn about x points that thin axis
  // along the course, so the coins stand upright facing the camera's approach.
  for (int i = 0; i < 20; ++i)
    shape(builtinMesh("Cylinder"), gold, {0.5f, 0.6f, 1.0f + i * 2.5f}, {0.5f, 0.05f, 0.5f},
          root->transform())
        ->transform()
        ->setLocalEulerAngles({90, 0, 0});
}

// A full-screen HUD: top bar, buttons with labels, a progress bar and rows of icons.
void buildHud() {
  GameObject* root = GameObject::createWith<RectTransform>("Canvas");
  root->addComponent<Canvas>()->refresh();
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 6; ++i) {
    // All four channels get one grey value, at most 60 + 30 * 5 = 210, which fits a byte. The loop
    // then overwrites each fourth byte, the alpha: odd icons opaque, even ones translucent.
    Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, static_cast<std::uint8_t>(60 + 30 * i))};
    for (std::size_t p = 3; p < img.rgba.size(); p += 4)
      img.rgba[p] = static_cast<std::uint8_t>(i % 2 ? 255 : 200);
    sprites.push_back(Sprite::fromImage(img, "icon"));
  }
  // Anchors and pivot all sit at the zero corner, so `at` is the offset from the parent's corner
  // to the node's own, and `size` is its plain size.
  auto place = [&](Transform* parent, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::createWith<RectTransform>("Node", parent);
    auto* rt = go->getComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return go;
  };
  place(root->transform(), {0, 0}, {540, 960})->addComponent<UiImage>()->setColor({0, 0, 0, 0.15f});
  // Six columns and eight rows: the last button, i = 47, starts at {450, 760} and ends at {530,
  // 840}, inside the 540-wide screen and below the title at 860.
  for (int i = 0; i < 48; ++i) {
    GameObject* b = place(root->transform(), {10.0f + (i % 6) * 88, 60.0f + (i / 6) * 100}, {80, 80});
    b->addComponent<UiImage>()->setSprite(sprites[static_cast<std::size_t>(i % 6)]);
    auto* t = place(b->transform(), {0, 0}, {80, 30})->addComponent<Text>();
    t->setText(i % 2 ? "金币 x50" : "Level 12");
    t->setFontSize(18);
    t->setAlignment(TextAnchor::MiddleCenter);
  }
  auto* bar = place(root->transform(), {20, 900}, {500, 24})->addComponent<UiImage>();
  bar->setType(ImageType::Filled);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(0.6f);
  auto* title = place(root->transform(), {20, 860}, {500, 40})->addComponent<Text>();
  title->setText("<b>第 12 关</b>  进度 60%  Coins 1234");
  title->setFontSize(30);
}

// Members are destroyed in reverse order, so the window goes before the engine it was opened on.
// Keep the engine first.
struct Scene {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;
};

// Callers fill this by position (shadows, hud, course, step), so reordering the fields silently
// changes what each benchmark draws. Step 0 leaves the quality untouched.
struct Parts {
  bool shadows = false, hud = false, course = false;
  std::size_t step = 0;  // of the low-end mode's quality steps
};

Scene makeScene(Parts parts) {
  log::setConsoleEnabled(false);
  registerUiTypes();
  Scene s;
  s.engine = std::make_unique<Engine>();
  s.window = GameWindow::open(*s.engine, WindowConfig{540, 960, "render bench", false, false});
  // The shadowless device is attached once the window is open but before any frame runs, so the
  // uploads of the warm-up frames go to the device that is measured.
  if (!parts.shadows) {
    GlRenderer::Options o;
    o.shadowMapSize = 0;
    s.engine->system<RenderSystem>().attachDevice(std::make_unique<GlRenderer>(o));
  }
  if (parts.step) s.engine->system<RenderSystem>().adapt(parts.step);
  // Camera, sun, sky and particles are added below whichever part is asked for, so the HUD-only
  // and course-only scenes differ from the empty one by these too.
  if (!parts.course && !parts.hud) {
    s.engine->runFrames(3);
    s.window->finish();
    return s;  // nothing to draw: the frame is a clear and a swap
  }
  GameObject* cam = GameObject::create("Camera3D");
  cam->addComponent<Camera>();
  cam->transform()->setPosition({0, 3, -6});
  cam->transform()->setEulerAngles({15, 0, 0});
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>();
  sun->transform()->setEulerAngles({50, -30, 0});
  auto sky = std::make_shared<Material>(ShaderKind::Sky);
  RenderSettings::setSkybox(sky);
  if (parts.course)
    for (int i = 0; i < 3; ++i) buildPiece(i);
  ParticleSystem* fx = GameObject::create("Effect")->addComponent<ParticleSystem>();
  // One particle per 1/60 s tick, each living 60 to 90 ticks: after three warm-up frames the
  // effect is still filling up when timing starts.
  fx->rateOverTime = 60;
  fx->startLifetime = {1, 1.5f};
  fx->transform()->setPosition({0, 1, 4});
  if (parts.hud) buildHud();
  s.engine->runFrames(3);  // uploads and glyphs happen once
  s.window->finish();
  return s;
}

// The library may call this several times while it settles the iteration count; each call builds a
// new scene, outside the timed loop.
void frames(benchmark::State& state, Parts parts) {
  Scene s;
  // A failure during set-up, such as a window that throws on opening, skips this benchmark with
  // its message instead of ending the whole run.
  try {
    s = makeScene(parts);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    s.engine->tick(1.0 / 60);
    s.window->present();
    // Waiting here keeps drawing still queued by the swap from spilling into a later iteration's
    // time.
    s.window->finish();
  }
  RenderSystem& rs = s.engine->system<RenderSystem>();
  std::size_t triangles = 0;
  // Each listed renderer's mesh counts once, however many passes draw it. The mesh is used
  // unchecked, so a MeshFilter in these scenes must have one; `shape` sets it.
  for (MeshRenderer* r : rs.renderers())
    if (auto* f = r->gameObject()->getComponent<MeshFilter>()) triangles += f->sharedMesh()->triangleCount();
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["draw_calls"] = rs.device()->drawCalls();
  // The rate divides by wall time, given UseRealTime below: 300 frames in 6 s read as 50.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyFrame(benchmark::State& state) { frames(state, {}); }
void BM_FullFrame(benchmark::State& state) { frames(state, {true, true, true}); }
void BM_FullFrameNoShadows(benchmark::State& state) { frames(state, {false, true, true}); }
void BM_CourseOnly(benchmark::State& state) { frames(state, {true, false, true}); }
void BM_HudOnly(benchmark::State& state) { frames(state, {false, true, false}); }
// The full frame at each lower step of the low-end mode.
void BM_FullFrameStep(benchmark::State& state) {
  frames(state, {true, true, true, static_cast<std::size_t>(state.range(0))});
}

// CPU time covers all threads of the process, so the rasteriser's workers count: four threads busy
// through a 10 ms frame show about 40 ms of CPU beside 10 ms real.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FullFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CourseOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_HudOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
// The range includes both ends: with four steps it runs 1, 2 and 3, while step 0 is BM_FullFrame.
// Registration happens before main, so `steps()` must already work during static initialisation.
BENCHMARK(BM_FullFrameStep)
    ->DenseRange(1, static_cast<int>(AdaptiveQuality::steps().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
