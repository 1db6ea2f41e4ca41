// Every screen's corner and edge widgets stay on the screen with a margin, clear of a notch and the
// system bars, in portrait, landscape and tall windows.
#include <gtest/gtest.h>

#include <string>

#include "screens/safe_area_inset.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;
using Insets = rr::InputState::Insets;

TEST(SafeAreaInsetOffset, MovesAlongTheEdgesTheAnchorsHoldTo) {
  // In the order left, top, right, bottom. All four differ, so a mix-up of two sides shows in the
  // results.
  const Insets notch{10, 80, 20, 40};
  struct Case {
    rr::Vector2 anchor, expected;
  };
  // Expected moves are in pixels, with y pointing up: a top anchor moves down by 80, a bottom one
  // up by 40. An anchor at 0.5 holds to neither edge of that axis and stays put on it.
  const Case cases[] = {
      {{0, 1}, {10, -80}},   {{0.5f, 1}, {0, -80}}, {{1, 1}, {-20, -80}}, {{0, 0.5f}, {10, 0}},
      {{1, 0.5f}, {-20, 0}}, {{0, 0}, {10, 40}},    {{0.5f, 0}, {0, 40}}, {{0.5f, 0.5f}, {0, 0}},
  };
  for (const Case& c : cases) {
    // At half a pixel per canvas unit the offset doubles: the top left anchor's (10, -80) pixels
    // become (20, -160) units.
    rr::Vector2 at = SafeAreaInset::offsetFor(c.anchor, notch, 0.5f);  // pixels to canvas units: x2
    EXPECT_FLOAT_EQ(at.x, 2 * c.expected.x) << c.anchor.x << "," << c.anchor.y;
    EXPECT_FLOAT_EQ(at.y, 2 * c.expected.y) << c.anchor.x << "," << c.anchor.y;
  }
}

class ScreenLayoutTest : public ScreenTest {};

TEST_F(ScreenLayoutTest, EdgeWidgetsStayOnScreenAndClearOfTheSafeAreaInsets) {
  constexpr float kMargin = 6;  // pixels between a widget and the edge (or the inset) at least
  const char* screens[] = {"UI_Main", "UI_Game", "UI_AddCoin", "UI_GameWin", "UI_Loading"};
  const std::pair<int, int> sizes[] = {{540, 960}, {960, 540}, {1080, 2400}};
  const Insets insets[] = {{0, 0, 0, 0}, {0, 90, 0, 50}, {60, 0, 60, 30}};
  for (const char* name : screens) {
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    UI_ctrl* screen = UIMgr::Instance()->ShowUIView(name);
    // Counts the widgets measured over all nine pairs of size and insets. Without it, a screen
    // that had lost its SafeAreaInset components would pass with nothing checked.
    int checked = 0;
    for (auto [w, h] : sizes)
      for (const Insets& in : insets) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h) + " insets " +
                     std::to_string(in.left) + "," + std::to_string(in.top) + "," + std::to_string(in.right) +
                     "," + std::to_string(in.bottom));
        // The same open view is resized in place, so this also covers a window that changes while
        // the screen is up. The frames must run before the rectangles are read.
        engine.input().setScreenSize(w, h);
        engine.input().setSafeAreaInsets(in);
        engine.runFrames(2);
        for (rr::Transform* child : screen->transform()->children()) {
          // Only direct children that are active and carry SafeAreaInset are held to the margins;
          // others are skipped.
          if (!child->gameObject()->activeInHierarchy() ||
              !child->gameObject()->getComponent<SafeAreaInset>())
            continue;
          rr::Rect r = dynamic_cast<rr::RectTransform*>(child)->screenRect();
          const std::string& part = child->gameObject()->name();
          if (part.rfind("Cloud", 0) == 0) continue;  // scenery that may leave the picture
          EXPECT_GE(r.xMin(), in.left + kMargin) << part;
          EXPECT_LE(r.xMax(), w - in.right - kMargin) << part;
          // Screen y grows upwards, so yMin is held against the bottom inset. For 540x960 with 90
          // at the top and 50 at the bottom, a widget must lie between y 56 and 864.
          EXPECT_GE(r.yMin(), in.bottom + kMargin) << part;
          EXPECT_LE(r.yMax(), h - in.top - kMargin) << part;
          ++checked;
        }
      }
    EXPECT_GT(checked, 0) << name;
  }
  engine.input().setSafeAreaInsets({});
}

}  // namespace
