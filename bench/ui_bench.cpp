// Cost of the UI per frame on a 300-node screen: layout after a screen resize, hit tests, a frame with
// the pointer moving, and building the draw list.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

using namespace rr;

// Builds one fixed screen out of node() calls and times a single kind of UI work on it per
// benchmark. Each benchmark constructs its own Screen ahead of its loop, so building the tree is
// not part of the measured time. The loops then drive that screen through the engine's input, the
// canvas or the CanvasSystem. Results go to DoNotOptimize where nothing else reads them, since the
// compiler could otherwise drop the work.
RectTransform* node(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 at, Vector2 size) {
  auto* rt = GameObject::createWith<RectTransform>(name, parent)->getComponent<RectTransform>();
  rt->setAnchors(anchorMin, anchorMax);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(at);
  return rt;
}

// A screen like the shop: 12 panels of 24 items (image, label, button), 300 nodes in all.
struct Screen {
  Engine engine;
  Canvas* canvas;
  Screen() {
    log::setConsoleEnabled(false);
    registerUiTypes();
    engine.input().setScreenSize(1080, 1920);
    GameObject* root = GameObject::createWith<RectTransform>("Canvas");
    canvas = root->addComponent<Canvas>();
    root->addComponent<GraphicRaycaster>();
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    // Starts at 1 for the canvas object. Twelve full panels would give 1 + 12 * 25 = 301 nodes, so
    // the inner loop's limit leaves the last panel with 23 items.
    int count = 1;
    for (int p = 0; p < 12; ++p) {
      // Panel 0 takes the top twelfth of the canvas (anchors 0.917 to 1) and panel 11 the bottom
      // one (0 to 0.083).
      auto* panel = node("Panel" + std::to_string(p), root->transform(), {0, 1.0f - (p + 1) / 12.0f},
                         {1, 1.0f - p / 12.0f}, {0, 0}, {-20, -10});
      panel->gameObject()->addComponent<UiImage>();
      ++count;
      for (int i = 0; i < 24 && count < 300; ++i, ++count) {
        // Two rows of twelve: i / 12 is an integer division, so item 13 lands in column 1 of row
        // 1, at x = 1/12 and y = 0.5.
        float x = (i % 12) / 12.0f, y = (i / 12) * 0.5f;
        auto* item =
            node("Item" + std::to_string(i), panel, {x, y}, {x + 1 / 12.0f, y + 0.5f}, {0, 0}, {-4, -4});
        if (i % 3 == 0)
          item->gameObject()->addComponent<Text>()->setText("<b>42</b>");
        else
          item->gameObject()->addComponent<UiImage>();
        if (i % 3 == 1) item->gameObject()->addComponent<Button>();
      }
    }
    // Runs before any timing loop, so the first frames of a new screen are not measured.
    engine.runFrames(2);
  }
};

void BM_LayoutAfterResize(benchmark::State& state) {
  Screen s;
  bool landscape = false;
  for (auto _ : state) {
    // Flipping the orientation gives every iteration a size that differs from the one before.
    landscape = !landscape;
    s.engine.input().setScreenSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
    s.canvas->refresh();
    benchmark::DoNotOptimize(s.engine.system<CanvasSystem>().raycast({500, 500}));
  }
}
BENCHMARK(BM_LayoutAfterResize)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Screen s;
  CanvasSystem& cs = s.engine.system<CanvasSystem>();
  float x = 0;
  for (auto _ : state) {
    // Walks a diagonal so that successive tests ask about different points; x climbs to 1073.1,
    // then starts again at 0.
    x = x > 1070 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(cs.raycast({x, 1900 - x}));
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the pointer moving over the screen (hover, press and release now and then).
void BM_FrameWithPointer(benchmark::State& state) {
  Screen s;
  int frame = 0;
  // The lambda refers to locals of this function, so it must not run after the function returns.
  s.engine.setInputPoller([&] {
    ++frame;
    float x = static_cast<float>((frame * 13) % 1080);
    s.engine.input().injectMouseMove({x, 1920 - x});
    // Press at frame 30, release at frame 35, and so on every 30 frames.
    if (frame % 30 == 0) s.engine.input().injectMouseButton(0, true);
    if (frame % 30 == 5) s.engine.input().injectMouseButton(0, false);
  });
  for (auto _ : state) s.engine.tick(1.0 / 60);
}
BENCHMARK(BM_FrameWithPointer)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
  Screen s;
  CanvasSystem& cs = s.engine.system<CanvasSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(cs.drawList());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
