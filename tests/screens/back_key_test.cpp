// Escape per screen: what the back key presses on the screen on top, over the shipped templates.
#include <gtest/gtest.h>

#include "screens/back_key.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// One situation: the screens to open, the state of play, and the button the back key should
// resolve to.
struct BackCase {
  const char* name;
  std::vector<const char*> screens;  // shown in this order, the last on top
  bool playing;
  bool tipOnTop;
  const char* pressed;  // screen/button path, or "" for nothing
};

class BackKeyTest : public ScreenTest {};

TEST_F(BackKeyTest, PressesTheBackButtonOfTheScreenOnTop) {
  const BackCase cases[] = {
      {"menu keeps it", {"UI_Main"}, false, false, ""},
      {"coin top-up closes", {"UI_Main", "UI_AddCoin"}, false, false, "UI_AddCoin/Bg/Btn_close"},
      {"settings close", {"UI_Main", "UI_Set"}, false, false, "UI_Set/Image_Bg/Btn_close"},
      {"play pauses", {"UI_Game"}, true, false, "UI_Game/Btn_pause"},
      {"a tip is looked through", {"UI_Game"}, true, true, "UI_Game/Btn_pause"},
      {"pause continues", {"UI_Pause"}, false, false, "UI_Pause/Bg/Btn_continueGame"},
      {"lose screen closes", {"UI_Game", "UI_GameLose"}, false, false, "UI_GameLose/Btn_Close"},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the screens of the case before are removed and a frame is
    // run before new ones open.
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    for (const char* screen : c.screens) UIMgr::Instance()->ShowUIView(screen);
    if (c.tipOnTop) UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
    engine.runFrames(1);
    // Set after the frame, because the start-up of UI_Game turns isGame on by itself and would
    // overwrite a value given earlier. The lose-screen case needs it off with UI_Game open.
    common().isGame = c.playing;
    rr::Button* target = BackKey::target();
    if (!*c.pressed) {
      EXPECT_EQ(target, nullptr);
      continue;
    }
    ASSERT_NE(target, nullptr);
    std::string path = c.pressed;
    // The path is cut at its first slash: "UI_Set/Image_Bg/Btn_close" gives the view "UI_Set" and,
    // one character past its name, the child path "Image_Bg/Btn_close".
    std::string screen = path.substr(0, path.find('/'));
    rr::Transform* expected =
        UIMgr::Instance()->GetViewByName(screen)->transform()->find(path.substr(screen.size() + 1));
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(target->gameObject(), expected->gameObject());
  }
}

TEST_F(BackKeyTest, TheKeyGoingDownPausesThePlayAndHoldingItDoesNothingMore) {
  UIMgr::Instance()->ShowUIView("UI_Game");
  engine.runFrames(1);
  ASSERT_TRUE(common().isGame);
  // Queued here and applied in the frame run next, so that update() below sees the key as having
  // just gone down.
  pending.push_back([](rr::InputState& in) { in.injectKey(BackKey::kKey, true); });
  engine.runFrames(1);
  BackKey::update();
  EXPECT_TRUE(isOpen("UI_Pause"));
  engine.runFrames(1);  // still held: no second press (which would continue the level)
  BackKey::update();
  EXPECT_TRUE(isOpen("UI_Pause"));
  // A second press would have continued the level and set this again.
  EXPECT_FALSE(common().isGame);
}

}  // namespace
