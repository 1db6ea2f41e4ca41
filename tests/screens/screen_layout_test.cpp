// Every screen's corner and edge widgets stay on the screen with a margin, clear of a notch and the
// system bars, in portrait, landscape and tall windows; the screens met during and after play keep their
// buttons above the SDK's bottom banner; pop-ups sit within the thumb's reach, clear of the HUD's rows
// and of a bottom banner's space.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "screens/clear_of_bottom_banner.hpp"
#include "screens/register_screens_types.hpp"
#include "screens/safe_area_inset.hpp"
#include "screens/thumb_reach.hpp"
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

TEST(ClearOfBottomBannerScale, ShrinksOnlyAsFarAsTheLowestButtonNeeds) {
  struct Case {
    float screen, lowest, band, expected;
  };
  const Case cases[] = {
      {540, 200, 88, 1},                            // clear already
      {540, 100, 88, 1},                            // exactly band + margin
      {540, 40, 88, (540 - 100) / (540.0f - 40)},   // reaches into the band
      {540, -20, 88, (540 - 100) / (540.0f + 20)},  // starts below the screen
      {540, 40, 0, 1},                              // no banner
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ClearOfBottomBanner::fitScale(c.screen, c.lowest, c.band), c.expected) << c.lowest;
}

class ScreenLayoutTest : public ScreenTest {};

TEST_F(ScreenLayoutTest, ButtonsOfThePlayScreensStayAboveTheBottomBanner) {
  const char* screens[] = {"UI_Pause",  "UI_GameWin",   "UI_GameLose", "UI_OpenBox",
                           "UI_BigBox", "UI_Turntable", "UI_Shop"};
  const std::pair<int, int> sizes[] = {{540, 960}, {960, 540}, {1920, 1080}, {1080, 2400}};
  for (const char* name : screens) {
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    UI_ctrl* screen = UIMgr::Instance()->ShowUIView(name);
    for (auto [w, h] : sizes)
      for (bool banner : {true, false}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h) +
                     (banner ? " with" : " without") + " banner");
        engine.input().setScreenSize(w, h);
        // The simulated banner's height on a screen-space ad canvas: 60 units scaled 1.47 in landscape,
        // 1.8 in portrait, at the density of a 540-pixel short side.
        sdk->bannerBand = banner ? 60 * (w > h ? 1.47f : 1.8f) * static_cast<float>(std::min(w, h)) / 540 : 0;
        engine.runFrames(3);
        int buttons = 0;
        for (rr::Button* button : screen->gameObject()->getComponentsInChildren<rr::Button>(false)) {
          rr::Rect r = dynamic_cast<rr::RectTransform*>(button->transform())->screenRect();
          EXPECT_GE(r.yMin(), sdk->bannerBand - 0.5f) << button->gameObject()->name();
          EXPECT_LE(r.yMax(), h + 0.5f) << button->gameObject()->name();
          ++buttons;
        }
        EXPECT_GT(buttons, 0);
        // The dimming overlay still covers the whole screen.
        for (rr::Transform* child : screen->transform()->children()) {
          auto* fill = dynamic_cast<rr::RectTransform*>(child);
          if (!fill || fill->anchorMin() != rr::Vector2{0, 0} || fill->anchorMax() != rr::Vector2{1, 1})
            continue;
          rr::Rect r = fill->screenRect();
          EXPECT_NEAR(r.xMin(), 0, 0.5f) << child->gameObject()->name();
          EXPECT_NEAR(r.yMin(), 0, 0.5f) << child->gameObject()->name();
          EXPECT_NEAR(r.xMax(), w, 0.5f) << child->gameObject()->name();
          EXPECT_NEAR(r.yMax(), h, 0.5f) << child->gameObject()->name();
        }
        if (!banner) {
          EXPECT_FLOAT_EQ(screen->transform()->localScale().x, 1);
        }
      }
  }
  sdk->bannerBand = 0;
}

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

// An engine with screen-space canvases of a given scale and a top-left corner widget with an inset.
class SafeAreaInsetCanvas : public ::testing::Test {
 protected:
  SafeAreaInsetCanvas() {
    rr::registerUiTypes();
    registerScreensTypes();
    engine.input().setScreenSize(1080, 1920);
  }
  ~SafeAreaInsetCanvas() override { engine.input().setSafeAreaInsets({}); }
  static rr::Canvas* makeCanvas(const char* name, float scale) {
    rr::GameObject* go = rr::GameObject::createWith<rr::RectTransform>(name);
    auto* canvas = go->addComponent<rr::Canvas>();
    go->addComponent<rr::CanvasScaler>()->setScaleFactor(scale);
    return canvas;
  }
  // The widget at (100, -100) from the top-left corner of `canvas`, with the insets (20, 40, 0, 0).
  rr::RectTransform* makeCorner(rr::Canvas* canvas) {
    rr::GameObject* node = rr::GameObject::createWith<rr::RectTransform>("Corner", canvas->transform());
    auto* rect = node->getComponent<rr::RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setAnchoredPosition({100, -100});
    node->addComponent<SafeAreaInset>();
    engine.input().setSafeAreaInsets({20, 40, 0, 0});
    engine.runFrames(1);
    return rect;
  }
  rr::Engine engine;
};

// The inset keeps the canvas it found until the node moves or is re-parented: it must then follow the
// new canvas's scale, and it follows changed insets at once.
TEST_F(SafeAreaInsetCanvas, FollowsTheInsetsAndTheCanvasTheNodeIsMovedTo) {
  rr::Canvas* one = makeCanvas("One", 1);
  rr::Canvas* two = makeCanvas("Two", 2);
  rr::RectTransform* rect = makeCorner(one);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(120, -140));
  rect->setParent(two->transform(), false);
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(110, -120)) << "pixels over the new canvas's scale";
  engine.input().setSafeAreaInsets({});
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(100, -100));
  engine.input().setSafeAreaInsets({20, 40, 0, 0});
  rr::destroyImmediate(two);  // the canvas goes, its object and the node stay
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(120, -140)) << "no canvas: pixels as they are";
}

// Still frames leave the node as it is; a canvas whose scale drops to 1 while nothing moves (made a
// world-space canvas), changed insets and code that moves the node are each followed in the next frame.
TEST_F(SafeAreaInsetCanvas, StillFramesKeepThePlaceAndEveryChangeIsFollowed) {
  rr::Canvas* canvas = makeCanvas("Canvas", 2);
  rr::RectTransform* rect = makeCorner(canvas);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(110, -120));
  unsigned long long pose = rect->changeCount();
  engine.runFrames(5);
  EXPECT_EQ(rect->changeCount(), pose) << "nothing changed: the node is not moved again";
  canvas->setRenderMode(rr::RenderMode::WorldSpace);
  ASSERT_EQ(rect->changeCount(), pose);
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(120, -140)) << "no canvas scale: pixels as they are";
  canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(110, -120));
  engine.input().setSafeAreaInsets({0, 80, 0, 0});
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(100, -140));
  rect->setAnchoredPosition({50, -50});  // code places it: that is its place before the inset now
  engine.runFrames(1);
  EXPECT_EQ(rect->anchoredPosition(), rr::Vector2(50, -90));
}

TEST(ThumbReachPlacement, LowersTheBlockToTheBandsFootAndShrinksItOnlyToFit) {
  struct Case {
    const char* what;
    float low, high, height, keepTop, keepBottom;
    float scale, shift;
  };
  const Case cases[] = {
      {"portrait: lowered, full size", -415, 465, 1920, 350, 250, 1, -295},
      {"tall: lowered further", -415, 465, 2400, 350, 250, 1, -535},
      {"landscape: shrunk into the band", -400, 400, 1080, 350, 250, 0.6f, -50},
      {"a band far too low: never below the smallest readable size", -500, 500, 400, 150, 150, 0.45f,
       -50 + 500 * 0.45f},
  };
  for (const Case& c : cases) {
    ThumbReach::Placement p = ThumbReach::placementFor(c.low, c.high, c.height, c.keepTop, c.keepBottom);
    EXPECT_NEAR(p.scale, c.scale, 1e-4f) << c.what;
    EXPECT_NEAR(p.shift, c.shift, 1e-3f) << c.what;
  }
}

TEST_F(ScreenLayoutTest, PopUpsSitWithinTheThumbsReachClearOfTheHudAndTheBanner) {
  struct PopUp {
    const char* screen;
    const char* button;  // the pop-up's main button
    bool overHud;        // shown over the HUD, whose rows stay in view above it
  };
  const PopUp popUps[] = {
      {"UI_GameLose", "Btn_VideoGet", true},    {"UI_Pause", "Bg/Btn_continueGame", false},
      {"UI_AddCoin", "Bg/Btn_videoGet", false}, {"UI_Set", "Image_Bg/Btn_haptic", false},
      {"UI_SkinTrial", "Btn_skinTrial", false}, {"UI_GameWin", "Btn_VideoGet", false},
      {"UI_OpenBox", "Btn_VideoGet", false},    {"UI_Turntable", "Btn_start", false},
  };
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2400}, {960, 540}, {1280, 720}};
  for (const PopUp& p : popUps) {
    for (auto [w, h] : sizes) {
      SCOPED_TRACE(std::string(p.screen) + " " + std::to_string(w) + "x" + std::to_string(h));
      UIMgr::Instance()->RemoveAllViews();
      engine.input().setScreenSize(w, h);
      engine.runFrames(1);
      UI_ctrl* hud = p.overHud ? UIMgr::Instance()->ShowUIView("UI_Game") : nullptr;
      UI_ctrl* screen = UIMgr::Instance()->ShowUIView(p.screen);
      ASSERT_TRUE(screen);
      engine.runFrames(2);
      auto* root = dynamic_cast<rr::RectTransform*>(screen->transform());
      float unit = h / root->rect().size().y;        // pixels per canvas unit
      float floor = (w > h ? 190 : 250) * unit - 1;  // the bottom banner's space
      float ceiling = h;
      if (hud) {
        rr::Transform* slots = hud->transform()->find("Root_Reset");
        ASSERT_TRUE(slots);
        ceiling = dynamic_cast<rr::RectTransform*>(slots)->screenRect().yMin() + 1;
      }
      // The screen's own corner widgets (a coin counter), which the block stays clear of.
      std::vector<rr::Rect> corners;
      for (rr::Transform* child : screen->transform()->children())
        if (child->gameObject()->activeInHierarchy() && child->gameObject()->getComponent<SafeAreaInset>())
          corners.push_back(dynamic_cast<rr::RectTransform*>(child)->screenRect());
      for (rr::Transform* child : screen->transform()->children()) {
        auto* rect = dynamic_cast<rr::RectTransform*>(child);
        if (!child->gameObject()->activeInHierarchy() || rect->anchorMin() != rr::Vector2{0.5f, 0.5f} ||
            rect->anchorMax() != rr::Vector2{0.5f, 0.5f})
          continue;
        rr::Rect r = rect->screenRect();
        EXPECT_GE(r.yMin(), floor) << child->gameObject()->name();
        EXPECT_LE(r.yMax(), ceiling) << child->gameObject()->name();
        for (const rr::Rect& c : corners) {
          bool apart =
              r.xMax() <= c.xMin() || c.xMax() <= r.xMin() || r.yMax() <= c.yMin() || c.yMax() <= r.yMin();
          EXPECT_TRUE(apart) << child->gameObject()->name() << " under a corner widget";
        }
      }
      // On portrait screens the main button is in the lower third, where the thumb rests.
      rr::Transform* button = screen->transform()->find(p.button);
      ASSERT_TRUE(button);
      if (h > w) {
        EXPECT_LT(dynamic_cast<rr::RectTransform*>(button)->screenRect().center().y, h * 0.36f);
      }
    }
  }
  engine.input().setScreenSize(540, 960);
}

// A label beside a card stands inside it or clear of it: one across the card's edge reads as a tab stuck
// to it.
TEST_F(ScreenLayoutTest, LabelsStandInsideTheirCardOrClearOfIt) {
  struct Case {
    const char* screen;
    const char* label;
    const char* card;
  };
  const Case cases[] = {
      {"UI_OpenBox", "TipsRoot/tips", "BoxBg"},
      {"UI_OpenBox", "Text_gaiLv", "BoxBg"},
      {"UI_OpenBox", "BoxBg/Root_title/bigAwardTips", "BoxBg/Root_title"},
      {"UI_Turntable", "Title", "Ribbon"},
  };
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2400}, {960, 540}, {1280, 720}, {1920, 1080}};
  for (const Case& c : cases)
    for (auto [w, h] : sizes)
      for (bool banner : {true, false}) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.label + " " + std::to_string(w) + "x" +
                     std::to_string(h) + (banner ? " with banner" : ""));
        UIMgr::Instance()->RemoveAllViews();
        engine.input().setScreenSize(w, h);
        sdk->bannerBand = banner ? 60 * (w > h ? 1.47f : 1.8f) * static_cast<float>(std::min(w, h)) / 540 : 0;
        engine.runFrames(1);
        UI_ctrl* screen = UIMgr::Instance()->ShowUIView(c.screen);
        ASSERT_TRUE(screen);
        engine.runFrames(3);
        rr::Transform* label = screen->transform()->find(c.label);
        rr::Transform* card = screen->transform()->find(c.card);
        ASSERT_TRUE(label && card);
        rr::Rect l = dynamic_cast<rr::RectTransform*>(label)->screenRect();
        rr::Rect k = dynamic_cast<rr::RectTransform*>(card)->screenRect();
        constexpr float kSlack = 0.5f;
        bool inside = l.xMin() >= k.xMin() - kSlack && l.xMax() <= k.xMax() + kSlack &&
                      l.yMin() >= k.yMin() - kSlack && l.yMax() <= k.yMax() + kSlack;
        bool apart = l.xMax() <= k.xMin() + kSlack || k.xMax() <= l.xMin() + kSlack ||
                     l.yMax() <= k.yMin() + kSlack || k.yMax() <= l.yMin() + kSlack;
        EXPECT_TRUE(inside || apart) << "label " << l.yMin() << ".." << l.yMax() << " card " << k.yMin()
                                     << ".." << k.yMax();
      }
  sdk->bannerBand = 0;
  engine.input().setScreenSize(540, 960);
}

// The wheel opens over the menu: on a portrait screen its close button stands where the menu's start hint
// is and hides it (a dimmed hint under the close text read as one button); in a landscape window the hint
// stands higher, behind the wheel, clear of the close button.
TEST_F(ScreenLayoutTest, TheWheelsCloseButtonHidesTheMenusStartHint) {
  const std::pair<int, int> sizes[] = {{540, 960},   {720, 1280}, {1080, 1920},
                                       {1080, 2400}, {960, 540},  {1920, 1080}};
  constexpr float kSlack = 3;  // pixels of the hint's see-through edge
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    UIMgr::Instance()->RemoveAllViews();
    engine.input().setScreenSize(w, h);
    engine.runFrames(1);
    UI_ctrl* menu = UIMgr::Instance()->ShowUIView("UI_Main");
    UI_ctrl* wheel = UIMgr::Instance()->ShowUIView("UI_Turntable");
    ASSERT_TRUE(menu && wheel);
    engine.runFrames(2);
    rr::Rect close = dynamic_cast<rr::RectTransform*>(wheel->transform()->find("Btn_close"))->screenRect();
    for (const char* part : {"btn_startGame/StartHint/Text_start", "btn_startGame/StartHint/TapHand"}) {
      rr::Transform* node = menu->transform()->find(part);
      ASSERT_TRUE(node) << part;
      rr::Rect hint = dynamic_cast<rr::RectTransform*>(node)->screenRect();
      if (h > w) {
        EXPECT_LE(close.xMin(), hint.xMin() + kSlack) << part;
        EXPECT_GE(close.xMax(), hint.xMax() - kSlack) << part;
        EXPECT_LE(close.yMin(), hint.yMin() + kSlack) << part;
        EXPECT_GE(close.yMax(), hint.yMax() - kSlack) << part;
      } else {
        EXPECT_TRUE(close.yMax() <= hint.yMin() || hint.yMax() <= close.yMin()) << part;
      }
    }
  }
  engine.input().setScreenSize(540, 960);
}

}  // namespace
