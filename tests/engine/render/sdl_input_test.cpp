// SDL events into the engine's input: pixel coordinates from the lower left (high-DPI scaled), buttons,
// fingers, key names, pause on focus loss or minimising, quit.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/sdl_input.hpp"

namespace rr {
namespace {

// Feeds hand-made SDL events to SdlInput and reads the outcome from the engine's InputState. The
// helpers zero an event and fill in just the fields a test needs; feed passes it on with the
// engine. Mouse events carry window points and fingers carry fractions of the window, both
// measured from the top left, while the engine's positions are pixels from the lower left.
// beginFrame separates one frame's presses and movements from the next, so tests call it before
// checking something that lasts a single frame.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
SDL_Event mouseButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() {
    // A high-DPI window: 270 x 480 points, 540 x 960 pixels.
    input.setSizes(270, 480, 540, 960);
    // The engine's screen has to match the pixel size given to SdlInput, not the size in points.
    engine.input().setScreenSize(540, 960);
  }
  // Drops the result of handle; tests that expect an event to be turned down call handle
  // themselves.
  void feed(const SDL_Event& e) { input.handle(e, engine); }
  Engine engine;
  SdlInput input;
};

TEST_F(SdlInputTest, MousePositionInPixelsFromTheLowerLeft) {
  struct Case {
    int x, y;
    Vector2 expected;
  };
  // Points are doubled to pixels and y is flipped: (100, 120) becomes x = 200 and y = 960 - 240 =
  // 720.
  const Case cases[] = {{0, 0, {0, 960}}, {270, 480, {540, 0}}, {100, 120, {200, 720}}};
  for (const Case& c : cases) {
    feed(mouseMotion(c.x, c.y));
    EXPECT_EQ(engine.input().mousePosition(), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(SdlInputTest, ButtonsMapLeftRightMiddleAndMovesMakeAxes) {
  // Sets a known starting position in an earlier frame, so the axes below measure only the later
  // move.
  feed(mouseMotion(100, 100));
  engine.input().beginFrame();
  feed(mouseButton(true, SDL_BUTTON_LEFT, 100, 100));
  feed(mouseButton(true, SDL_BUTTON_RIGHT, 100, 100));
  feed(mouseMotion(110, 95));  // 20 pixels right, 10 pixels up
  EXPECT_TRUE(engine.input().mouseButtonDown(0));
  EXPECT_TRUE(engine.input().mouseButton(1));
  EXPECT_FALSE(engine.input().mouseButton(2));
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 20 * InputState::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse Y"), 10 * InputState::kMouseAxisPerPixel);
  feed(mouseButton(false, SDL_BUTTON_LEFT, 110, 95));
  EXPECT_TRUE(engine.input().mouseButtonUp(0));
  // An extra mouse button has no mapping, and handle reports that by returning false.
  EXPECT_FALSE(input.handle(mouseButton(true, SDL_BUTTON_X1, 0, 0), engine));
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreIgnored) {
  feed(mouseMotion(10, 10));
  // SDL marks mouse events it derives from touches with this id. Taking them as well would count a
  // finger twice, since finger events already drive the mouse.
  EXPECT_FALSE(input.handle(mouseMotion(200, 200, SDL_TOUCH_MOUSEID), engine));
  EXPECT_EQ(engine.input().mousePosition(), (Vector2{20, 940}));
}

TEST_F(SdlInputTest, FirstFingerDrivesTheMouseAndFingersAreNumbered) {
  feed(finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f));
  // The fraction 0.75 down the window leaves a quarter of 960 below it, so y is 240; x is 0.25 x
  // 540 = 135.
  feed(finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f));
  ASSERT_EQ(engine.input().touchCount(), 2);
  Touch first = engine.input().touch(0), second = engine.input().touch(1);
  // SDL's own ids, 777 and 12, are replaced by small numbers given out in order of arrival.
  EXPECT_EQ(first.fingerId, 0);
  EXPECT_EQ(second.fingerId, 1);
  EXPECT_EQ(first.position, (Vector2{270, 480}));
  EXPECT_EQ(second.position, (Vector2{135, 240}));
  EXPECT_TRUE(engine.input().mouseButton(0));
  EXPECT_EQ(engine.input().mousePosition(), (Vector2{270, 480}));
  // Starts a new frame, so the first finger's motion is reported as Moved, apart from the touch
  // that began before.
  engine.input().beginFrame();
  feed(finger(SDL_FINGERMOTION, 777, 0.5f, 0.45f));  // up by 48 pixels
  EXPECT_EQ(engine.input().touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse Y"), 48 * InputState::kMouseAxisPerPixel);
  feed(finger(SDL_FINGERUP, 777, 0.5f, 0.45f));
  EXPECT_FALSE(engine.input().mouseButton(0));
  EXPECT_FALSE(input.handle(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f), engine));  // never began
  // Lets the lifted finger drop out of the touch list and frees its number.
  engine.input().beginFrame();
  // A new finger takes the lowest free number.
  feed(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  // Index and number differ here: the finger that stayed down is now at index 0 but keeps number
  // 1, and the new one sits at index 1 with number 0.
  EXPECT_EQ(engine.input().touch(1).fingerId, 0);
}

TEST_F(SdlInputTest, KeysByLowerCaseNameWithoutRepeats) {
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  const Case cases[] = {{SDLK_SPACE, "space"},  {SDLK_p, "p"},   {SDLK_ESCAPE, "escape"},
                        {SDLK_LEFT, "left"},    {SDLK_F1, "f1"}, {SDLK_LSHIFT, "left shift"},
                        {SDLK_RETURN, "return"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SdlInput::keyName(c.sym), c.name);
    feed(key(true, c.sym));
    EXPECT_TRUE(engine.input().keyDown(c.name)) << c.name;
  }
  engine.input().beginFrame();
  // The key is still held from the loop above. A repeat must not count as a new press, yet the key
  // stays down.
  feed(key(true, SDLK_p, true));
  EXPECT_FALSE(engine.input().keyDown("p"));
  EXPECT_TRUE(engine.input().key("p"));
  feed(key(false, SDLK_p));
  EXPECT_TRUE(engine.input().keyUp("p"));
}

TEST_F(SdlInputTest, FocusAndMinimisingPauseTheApplication) {
  struct Step {
    Uint8 event;
    bool paused;
  };
  // Order matters: regaining focus ends a pause caused by losing it, but not one caused by
  // minimising, which lasts until the window is restored.
  const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                        {SDL_WINDOWEVENT_MINIMIZED, true},
                        {SDL_WINDOWEVENT_FOCUS_GAINED, true},
                        {SDL_WINDOWEVENT_RESTORED, false}};
  for (const Step& s : steps) {
    feed(windowEvent(s.event));
    EXPECT_EQ(engine.applicationPaused(), s.paused) << int(s.event);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  feed(quit);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace rr
