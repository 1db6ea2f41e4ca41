// Input: edges per frame, axes, touches driving the mouse, single-finger mode.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace rr {
namespace {

// Adds up what a component sees in its update: each query contributes 0 or 1 per frame, so the
// totals are numbers of frames.
class Probe : public Component {
 public:
  int downs = 0, ups = 0, held = 0;
  float axisX = 0;
  void update() override {
    downs += Input::getMouseButtonDown(0);
    ups += Input::getMouseButtonUp(0);
    held += Input::getMouseButton(0);
    axisX += Input::getAxis("Mouse X");
  }
};

TEST(Input, EdgesLastOneFrameAndAxesFollowMovement) {
  Engine engine;
  auto* probe = GameObject::create("p")->addComponent<Probe>();
  engine.input().injectMouseMove({100, 100});
  engine.runFrames(1);
  // Drops whatever the first move to (100, 100) added, leaving the 20-pixel step as the sole
  // movement measured.
  probe->axisX = 0;
  // Injection between frames is what the next frame sees (the poller runs at frame start).
  engine.setInputPoller([&, n = 0]() mutable {
    ++n;
    if (n == 1) {
      engine.input().injectMouseButton(0, true);
      engine.input().injectMouseMove({120, 100});
    }
    if (n == 3) engine.input().injectMouseButton(0, false);
  });
  // The press lands in frame 1 and the release in frame 3, so the button is held for frames 1 and
  // 2 and not in the release frame. Frame 4 would expose an edge reported twice.
  engine.runFrames(4);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(probe->held, 2);
  EXPECT_FLOAT_EQ(probe->axisX, 20 * InputState::kMouseAxisPerPixel);
}

// Works on a bare InputState, so the test itself calls beginFrame to mark where one frame ends and
// the next starts.
TEST(Input, FirstTouchDrivesTheMouseAndPhasesAge) {
  InputState in;
  in.injectTouch(7, TouchPhase::Began, {10, 10});
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // A new frame ages Began to Stationary when no further event arrives for that finger.
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.injectTouch(7, TouchPhase::Moved, {30, 10});
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.touch(0).deltaPosition.x, 20);
  EXPECT_FLOAT_EQ(in.mousePosition().x, 30);
  in.injectTouch(8, TouchPhase::Began, {200, 200});
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_FLOAT_EQ(in.mousePosition().x, 30);  // the second finger does not move the mouse
  // Single-finger mode hides the second touch without forgetting it: finger 8 is back once the
  // mode is lifted.
  in.setMultiTouchEnabled(false);
  EXPECT_EQ(in.touchCount(), 1);
  in.injectTouch(7, TouchPhase::Ended, {30, 10});
  EXPECT_TRUE(in.mouseButtonUp(0));
  // Finger 7 remains for the frame that reports its end and is gone after this call, which leaves
  // finger 8 at index 0.
  in.beginFrame();
  in.setMultiTouchEnabled(true);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 8);
}

TEST(Input, KeysAndUnknownMovesAreHarmless) {
  InputState in;
  in.injectKey("space", true);
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(in.key("space"));
  // Clears the down edge but not the held state, which lasts until the release is injected.
  in.beginFrame();
  EXPECT_FALSE(in.keyDown("space"));
  EXPECT_TRUE(in.key("space"));
  in.injectKey("space", false);
  EXPECT_TRUE(in.keyUp("space"));
  // A move for an unknown finger is dropped and does not start a touch.
  in.injectTouch(3, TouchPhase::Moved, {1, 1});  // never began
  EXPECT_EQ(in.touchCount(), 0);
  in.injectMouseButton(9, true);  // no such button
  EXPECT_FALSE(in.mouseButton(9));
}

}  // namespace
}  // namespace rr
