// Shared set-up for UI tests: an engine with a screen, canvases and nodes, and pointer input per frame.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/ui_image.hpp"

namespace rr::test {

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(EngineOptions options = {}) : engine(std::move(options)) {
    registerUiTypes();
    engine.input().setScreenSize(1080, 1920);
    // Input edges only live for the frame they are injected in, so pointer actions are queued for the
    // next frame's poll.
    engine.setInputPoller([this] {
      auto due = std::move(pending);
      pending.clear();
      for (auto& action : due) action(engine.input());
    });
  }

  // A screen-space canvas with a raycaster, fitted to the screen.
  Canvas* makeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::createWith<RectTransform>(name);
    auto* canvas = go->addComponent<Canvas>();
    canvas->setSortingOrder(order);
    go->addComponent<GraphicRaycaster>();
    canvas->refresh();
    return canvas;
  }

  // A node of `size` centred `at` (anchored position from the parent's centre).
  GameObject* makeNode(const std::string& name, Transform* parent, Vector2 at = {0, 0},
                       Vector2 size = {100, 100}, bool withImage = true) {
    GameObject* go = GameObject::createWith<RectTransform>(name, parent);
    auto* rt = go->getComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    if (withImage) go->addComponent<UiImage>();
    return go;
  }

  // Screen position of a point given relative to the screen centre.
  static Vector2 centre(Vector2 offset = {0, 0}) { return Vector2{540, 960} + offset; }

  void moveTo(Vector2 p) {
    pending.push_back([p](InputState& in) { in.injectMouseMove(p); });
  }
  void pressAt(Vector2 p) {
    pending.push_back([p](InputState& in) {
      in.injectMouseMove(p);
      in.injectMouseButton(0, true);
    });
  }
  void releaseAt(Vector2 p) {
    pending.push_back([p](InputState& in) {
      in.injectMouseMove(p);
      in.injectMouseButton(0, false);
    });
  }
  // Press and release in frames of their own.
  void tapAt(Vector2 p) {
    pressAt(p);
    frame();
    releaseAt(p);
    frame();
  }
  void frame(int n = 1) { engine.runFrames(n); }

  Engine engine;
  std::vector<std::function<void(InputState&)>> pending;
};

}  // namespace rr::test
