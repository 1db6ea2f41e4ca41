// Debug windows without a window: callbacks run each frame, follow their owner's life, and buttons
// answer clicks from the engine's input.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/render/debug_gui.hpp"
#include "engine/render/render_system.hpp"

namespace rr {
namespace {

class Holder : public Component {};

class DebugGuiTest : public ::testing::Test {
 protected:
  DebugGuiTest() { engine.input().setScreenSize(540, 960); }
  DebugGui& gui() { return engine.system<RenderSystem>().gui(); }
  // Screen pixels from the top left (as the debug windows count) to the engine's lower-left pixels.
  void pointer(Vector2 topLeft, bool down) {
    engine.input().injectMouseMove({topLeft.x, 960 - topLeft.y});
    engine.input().injectMouseButton(0, down);
  }
  Engine engine;
};

TEST_F(DebugGuiTest, CallbacksFollowTheirOwner) {
  Holder* owner = GameObject::create("DebugMgr")->addComponent<Holder>();
  int runs = 0, free = 0;
  gui().add(owner, [&] { ++runs; });
  int id = gui().add(nullptr, [&] { ++free; });
  engine.runFrames(3);
  EXPECT_EQ(runs, 3);
  owner->gameObject()->setActive(false);
  engine.runFrames(2);
  EXPECT_EQ(runs, 3);
  owner->gameObject()->setActive(true);
  engine.runFrames(1);
  EXPECT_EQ(runs, 4);
  destroy(owner->gameObject());  // goes at the end of the next frame, which still shows it
  engine.runFrames(2);
  EXPECT_EQ(runs, 5);
  EXPECT_EQ(free, 8);
  gui().remove(id);
  engine.runFrames(1);
  EXPECT_EQ(free, 8);
}

TEST_F(DebugGuiTest, ButtonAnswersAPressAndReleaseOnIt) {
  int clicks = 0;
  Rect where;
  std::string log;
  Vector2 scroll{0, 0};
  Rect window{80, 20, 300, 400};
  gui().add(nullptr, [&] {
    gui::space(40);
    if (gui::button("ShowError")) ++clicks;
    where = gui::lastItemRect();
    if (gui::beginWindow(1, "Debug Error Window", window)) {
      gui::beginScrollView(scroll, 280, 200);
      gui::label("错误信息 line", 280);
      gui::endScrollView();
    }
    gui::endWindow();
    gui::labelAt({0, 940, 200, 200}, "FPS:60.00", 15, Color::white());
  });
  engine.runFrames(2);
  ASSERT_GT(where.width, 0);
  EXPECT_GE(where.y, 40);  // below the gap
  Vector2 centre = where.center();
  pointer(centre, true);
  engine.runFrames(1);
  pointer(centre, false);
  engine.runFrames(1);
  EXPECT_EQ(clicks, 1);
  engine.runFrames(3);
  EXPECT_EQ(clicks, 1);
  // Pressing beside the button and releasing on it is no click.
  pointer({centre.x + 300, centre.y}, true);
  engine.runFrames(1);
  pointer(centre, false);
  engine.runFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(window.x, 80);
}

TEST_F(DebugGuiTest, NewCharactersGrowTheFontAtlas) {
  std::string text = "FPS";
  gui().add(nullptr, [&] { gui::label(text); });
  engine.runFrames(1);
  unsigned before = gui().atlas().revision;
  engine.runFrames(1);
  EXPECT_EQ(gui().atlas().revision, before);
  text = "频率 你好";
  engine.runFrames(2);
  EXPECT_GT(gui().atlas().revision, before);
  EXPECT_GT(gui().atlas().width, 0);
}

TEST_F(DebugGuiTest, AFailingCallbackIsLoggedAndTheOthersRun) {
  Holder* owner = GameObject::create("Broken")->addComponent<Holder>();
  int runs = 0;
  Rect window{0, 0, 100, 100};
  Vector2 scroll;
  gui().add(owner, [&] {
    gui::beginWindow(3, "Half done", window);
    gui::beginScrollView(scroll, 50, 50);
    throw std::runtime_error("boom");
  });
  gui().add(nullptr, [&] { ++runs; });
  log::Capture capture;
  engine.runFrames(2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(capture.count("debug window of Broken failed: boom"), 2u);
}

}  // namespace
}  // namespace rr
