// The devices that steer the ball: keys through the held-mouse rule, the mouse on touch platforms,
// and the tap that started the level steering nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/steer_devices.hpp"
#include "shell/common/common.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

constexpr float K = SteerDeviceReader::kKeyAxis;

class SteerDevicesTest : public PlayTest {
 protected:
  // One frame's input, as the window would report it, then what the reader makes of it.
  SteerDevices readFrame(bool mouseRule, const std::function<void(InputState&)>& feed, bool playing = true) {
    engine.setInputPoller([&] { feed(engine.input()); });
    frames(1);
    engine.setInputPoller(nullptr);
    return reader.read(mouseRule, playing);
  }
  SteerDeviceReader reader;
};

struct KeyCase {
  const char* key;
  float dx, dy;
};

TEST_F(SteerDevicesTest, HeldKeysAreASteadyHeldMouseOnEveryPlatform) {
  const KeyCase cases[] = {{"left", -K, 0}, {"a", -K, 0}, {"right", K, 0}, {"d", K, 0},
                           {"up", 0, K},    {"w", 0, K},  {"down", 0, -K}, {"s", 0, -K}};
  for (bool mouseRule : {true, false})
    for (const KeyCase& c : cases) {
      engine.input().injectKey(c.key, true);
      SteerDevices d = readFrame(mouseRule, [](InputState&) {});
      EXPECT_TRUE(d.desktop) << c.key;
      EXPECT_TRUE(d.pressed) << c.key;
      EXPECT_EQ(d.dx, c.dx) << c.key;
      EXPECT_EQ(d.dy, c.dy) << c.key;
      engine.input().injectKey(c.key, false);
    }
  SteerDevices none = readFrame(true, [](InputState&) {});
  EXPECT_FALSE(none.pressed);
}

TEST_F(SteerDevicesTest, AHeldMovingMouseIsAFingerOnTouchPlatforms) {
  engine.input().injectMouseButton(0, true);
  SteerDevices still = readFrame(false, [](InputState&) {});
  EXPECT_FALSE(still.pressed);  // a finger that does not move does not steer either
  SteerDevices moving = readFrame(false, [](InputState& in) { in.injectMouseAxes(3, -2); });
  EXPECT_FALSE(moving.desktop);
  EXPECT_TRUE(moving.pressed);
  EXPECT_EQ(moving.dx, 3);
  EXPECT_EQ(moving.dy, -2);
  engine.input().injectMouseButton(0, false);
  SteerDevices released = readFrame(false, [](InputState& in) { in.injectMouseAxes(3, -2); });
  EXPECT_FALSE(released.pressed);
}

TEST_F(SteerDevicesTest, APressHeldSinceBeforeTheRunSteersNothingUntilReleased) {
  engine.input().injectMouseButton(0, true);
  readFrame(
      true, [](InputState&) {}, false);  // the start tap, before play
  SteerDevices carried = readFrame(true, [](InputState& in) { in.injectMouseAxes(27, 48); });
  EXPECT_FALSE(carried.pressed);
  EXPECT_EQ(carried.dx, 0);
  engine.input().injectMouseButton(0, false);
  readFrame(true, [](InputState&) {});
  engine.input().injectMouseButton(0, true);
  SteerDevices fresh = readFrame(true, [](InputState& in) { in.injectMouseAxes(2, 5); });
  EXPECT_TRUE(fresh.pressed);
  EXPECT_EQ(fresh.dy, 5);
}

TEST_F(SteerDevicesTest, TheRightKeyPushesTheBallAsAHeldMouseDraggedRight) {
  // The spin a few frames of the given input give the ball at the start of level 1, on a fresh root.
  auto spin = [&](const std::function<void(InputState&)>& feed) {
    makeRoot(1);
    frames(40);  // past the ball's start routine
    Common::Instance().isGame = true;
    engine.setInputPoller([&] { feed(engine.input()); });
    frames(6);
    engine.setInputPoller(nullptr);
    Common::Instance().isGame = false;
    Vector3 w = root->_playerBall->getComponent<Rigidbody>()->angularVelocity();
    dropRoot();
    return w;
  };
  auto key = [](InputState& in) { in.injectKey("right", true); };
  auto mouse = [](InputState& in) {
    in.injectMouseButton(0, true);
    in.injectMouseAxes(K, 0);
  };
  Vector3 byMouse = spin(mouse);
  engine.input().injectMouseButton(0, false);
  Vector3 byKey = spin(key);
  engine.input().injectKey("right", false);
  EXPECT_GT(math::magnitude(byKey), 1.0f);
  EXPECT_LT(math::distance(byKey, byMouse), 0.02f * math::magnitude(byKey))
      << "key " << byKey.x << "," << byKey.y << "," << byKey.z << " mouse " << byMouse.x << "," << byMouse.y
      << "," << byMouse.z;
}

TEST_F(SteerDevicesTest, AfterTheStartTapTheBallAndTheCameraStayAtTheStart) {
  for (int n : {1, 2, 10, 25, 45}) {
    makeRoot(n);
    frames(40);
    Vector3 ball = root->_playerBall->transform()->position();
    float yaw = root->CameraRoot->eulerAngles().y;
    // The tap on the start area is still down, the pointer having jumped there, as play begins.
    engine.input().injectMouseButton(0, true);
    frames(1);
    Common::Instance().isGame = true;
    engine.setInputPoller([&] { engine.input().injectMouseAxes(27, 48); });
    frames(1);
    engine.setInputPoller(nullptr);
    engine.input().injectMouseButton(0, false);
    frames(180);
    EXPECT_LT(math::distance(root->_playerBall->transform()->position(), ball), 0.05f) << "Level" << n;
    EXPECT_NEAR(root->CameraRoot->eulerAngles().y, yaw, 1.0f) << "Level" << n;
    dropRoot();
  }
}

}  // namespace
}  // namespace rr::test
