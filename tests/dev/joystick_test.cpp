// The stick: a drag points it and moves the knob at most max_R away, the end of the drag centres it, and
// its direction goes out as "JoyStick" every frame.
#include <gtest/gtest.h>

#include <vector>

#include "dev/joystick.hpp"
#include "shell/events/event_mgr.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr {
namespace {

// Collects the directions the bus carries.
struct StickListener {
  void onStick(const std::string&, const EventData& data) { seen.push_back(std::get<Vector2>(data)); }
  std::vector<Vector2> seen;
};

class JoystickTest : public test::UiFixture {
 protected:
  // A 300 x 300 stick area at the screen's centre with an 80 x 80 knob.
  joystick& makeStick() {
    canvas = makeCanvas("Canvas");
    GameObject* area = makeNode("Stick", canvas->transform(), {0, 0}, {300, 300});
    GameObject* knob = makeNode("Knob", area->transform(), {0, 0}, {80, 80});
    auto* stick = area->addComponent<joystick>();
    stick->stick = knob->getComponent<RectTransform>();
    stick->max_R = 100;
    return *stick;
  }
  Canvas* canvas = nullptr;
  StickListener listener;
  std::vector<Vector2>& seen = listener.seen;
};

TEST_F(JoystickTest, DragPointsTheStickAndTheEndCentresIt) {
  joystick* stick = &makeStick();
  EventMgr::Instance()->AddListener("JoyStick", event_handler(&listener, &StickListener::onStick));
  frame();
  EXPECT_EQ(stick->cs.get(), canvas) << "the scene's \"Canvas\"";

  PointerEventData data;
  data.position = centre({30, 40});
  stick->on_stick_drag(data);
  EXPECT_NEAR(stick->dir().x, 0.6f, 1e-5);
  EXPECT_NEAR(stick->dir().y, 0.8f, 1e-5);
  EXPECT_EQ(stick->stick.get()->anchoredPosition(), Vector2(30, 40)) << "within max_R the knob follows";
  data.position = centre({0, -250});
  stick->on_stick_drag(data);
  EXPECT_EQ(stick->dir(), Vector2(0, -1));
  EXPECT_EQ(stick->stick.get()->anchoredPosition(), Vector2(0, -100)) << "shortened to max_R";
  frame();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), Vector2(0, -1));
  data.position = centre();
  stick->on_stick_drag(data);
  EXPECT_EQ(stick->dir(), Vector2(0, 0)) << "no length, no direction";
  stick->on_stick_end_drag(data);
  EXPECT_EQ(stick->stick.get()->anchoredPosition(), Vector2(0, 0));
  const std::size_t before = seen.size();
  frame(3);
  EXPECT_EQ(seen.size(), before + 3) << "every frame";
  EXPECT_EQ(seen.back(), Vector2(0, 0));
}

TEST_F(JoystickTest, APointerDragOnTheAreaMovesTheKnob) {
  joystick* stick = &makeStick();
  frame();
  pressAt(centre());
  frame();
  for (float x = 20; x <= 200; x += 20) {
    moveTo(centre({x, 0}));
    frame();
  }
  EXPECT_EQ(stick->dir(), Vector2(1, 0));
  EXPECT_EQ(stick->stick.get()->anchoredPosition(), Vector2(100, 0));
  releaseAt(centre({200, 0}));
  frame();
  EXPECT_EQ(stick->dir(), Vector2(0, 0));
  EXPECT_EQ(stick->stick.get()->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace rr
