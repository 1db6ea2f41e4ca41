// Escape per screen: what the back key presses on the screen on top, over the shipped templates, and
// what it does with the SDK's views over them.
#include <gtest/gtest.h>

#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "screens/back_key.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// One row of the target table: the views to open, the state of play, whether UI_Tips lies over
// them, and the button that BackKey::target() must then return. The table test only asks for the
// target and presses nothing. The tests after it send a real key through the input and
// BackKey::update().
struct BackCase {
  const char* name;
  std::vector<const char*> screens;  // shown in this order, the last on top
  bool playing;
  bool tipOnTop;
  // The first segment names the view and the rest is a path inside it.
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
    // The rows share one fixture, so the views of the row before are removed, and a frame run,
    // before the next ones are shown.
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    for (const char* screen : c.screens) UIMgr::Instance()->ShowUIView(screen);
    if (c.tipOnTop) UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
    engine.runFrames(1);
    // Set after the views are up, because showing UI_Game turns the flag on by itself. The lose
    // screen row opens UI_Game too but needs the flag off.
    common().isGame = c.playing;
    rr::Button* target = BackKey::target();
    if (!*c.pressed) {
      EXPECT_EQ(target, nullptr);
      continue;
    }
    // An assert, as the target is dereferenced below. It ends the whole test, so the rows after a
    // failing one do not run.
    ASSERT_NE(target, nullptr);
    std::string path = c.pressed;
    // "UI_Pause/Bg/Btn_continueGame" gives the screen "UI_Pause", 8 characters long; the path
    // within the view then starts at 9, past the slash: "Bg/Btn_continueGame".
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
  // Shows that play was on before the key, so that the flag being off at the end can be put down
  // to the pause.
  ASSERT_TRUE(common().isGame);
  // The key is put down once and not released, so the first update sees it go down and the second
  // finds it held.
  pending.push_back([](rr::InputState& in) { in.injectKey(BackKey::kKey, true); });
  engine.runFrames(1);
  BackKey::update();
  EXPECT_TRUE(isOpen("UI_Pause"));
  engine.runFrames(1);  // still held: no second press (which would continue the level)
  BackKey::update();
  EXPECT_TRUE(isOpen("UI_Pause"));
  EXPECT_FALSE(common().isGame);
}

// The SDK's views on a canvas of their own: a banner strip, an interstitial card and a dialog closed by
// a tap beside it, as the SDK builds them.
class SdkViewsBackKeyTest : public BackKeyTest {
 protected:
  // Only the banner is active at first; each test activates the card or the dialog it needs. The
  // dialog comes after the card among the children, which puts it on top when both are shown.
  SdkViewsBackKeyTest() {
    auto t = rr::Template::parse(R"({
      "name": "SdkCanvas", "layer": 5, "rect": { "anchors": "stretch" },
      "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 100 },
                      { "type": "GraphicRaycaster" } ],
      "children": [
        { "name": "Banner", "rect": { "anchors": "stretch-bottom", "sizeDelta": [0, 100], "pivot": [0.5, 0] },
          "children": [ { "name": "BtnClose", "rect": { "sizeDelta": [40, 40] },
                          "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
        { "name": "Card", "rect": { "sizeDelta": [960, 1200] }, "active": false,
          "children": [ { "name": "BtnClose", "rect": { "sizeDelta": [80, 80] }, "active": false,
                          "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
        { "name": "Dialog", "rect": { "anchors": "stretch" }, "active": false,
          "children": [ { "name": "Mask", "rect": { "anchors": "stretch" }, "components": [ { "type": "Image" } ] },
                        { "name": "Panel", "rect": { "sizeDelta": [600, 400] } } ] } ] })",
                                 "sdk views", engine.resources());
    views = rr::instantiate(*t, nullptr);
    sdk->popUpCanvas = views->transform();
    card = views->transform()->find("Card")->gameObject();
    cardClose = views->transform()->find("Card/BtnClose")->gameObject();
    dialog = views->transform()->find("Dialog")->gameObject();
    rr::Transform* bannerClose = views->transform()->find("Banner/BtnClose");
    // Counts presses without closing anything, so a key wrongly sent to the banner shows up as a
    // non-zero count.
    bannerClose->gameObject()->getComponent<rr::Button>()->onClick.addListener([this] { ++bannerClosed; });
    cardClose->getComponent<rr::Button>()->onClick.addListener([this] {
      // The SDK's views tell their buttons apart by the selection, as a press leaves it.
      rr::GameObject* selected = rr::EventSystem::current().currentSelectedGameObject();
      selectedAtClose = selected ? selected->name() : "";
      card->setActive(false);
    });
    auto* mask = views->transform()->find("Dialog/Mask")->gameObject();
    // The mask has no Button and listens for the pointer going up, so calling a button's onClick
    // could not close the dialog: the key has to arrive as a pointer event.
    mask->addComponent<rr::EventTrigger>()->addListener(
        rr::UiEventType::PointerUp, [this](rr::PointerEventData&) { dialog->setActive(false); });
    // A game pop-up under the SDK's views shows where the key went: UI_AddCoin stays open when an
    // SDK view took it and closes when none did.
    UIMgr::Instance()->ShowUIView("UI_Main");
    UIMgr::Instance()->ShowUIView("UI_AddCoin");
    engine.runFrames(1);
  }
  // Runs before the base fixture is torn down, so the canvas pointer is dropped while sdk is still
  // there.
  ~SdkViewsBackKeyTest() override { sdk->popUpCanvas = nullptr; }

  // One whole press: down, a frame, the update that acts on it, then up and another frame. Without
  // the release the next escape() would find the key still held and do nothing.
  void escape() {
    pending.push_back([](rr::InputState& in) { in.injectKey(BackKey::kKey, true); });
    engine.runFrames(1);
    BackKey::update();
    pending.push_back([](rr::InputState& in) { in.injectKey(BackKey::kKey, false); });
    engine.runFrames(1);
  }

  rr::GameObject* views = nullptr;
  rr::GameObject* card = nullptr;
  rr::GameObject* cardClose = nullptr;
  rr::GameObject* dialog = nullptr;
  int bannerClosed = 0;
  std::string selectedAtClose;
};

// The banner is active and has a close button of its own, yet it does not count as a pop-up, so
// the key goes on to UI_AddCoin.
TEST_F(SdkViewsBackKeyTest, ABannerIsPassedByAndTheScreenOnTopCloses) {
  EXPECT_EQ(BackKey::sdkPopUp(), nullptr);
  escape();
  EXPECT_FALSE(isOpen("UI_AddCoin"));
  EXPECT_EQ(bannerClosed, 0);
}

// Three presses with three outcomes: the first is swallowed, the second closes the card, the third
// reaches UI_AddCoin.
TEST_F(SdkViewsBackKeyTest, AnInterstitialTakesTheKeyAndClosesOnceItsCloseButtonShows) {
  card->setActive(true);
  engine.runFrames(1);
  EXPECT_EQ(BackKey::sdkPopUp(), card);
  escape();  // no close button yet: nothing closes, not even the screen under it
  EXPECT_TRUE(card->activeSelf());
  EXPECT_TRUE(isOpen("UI_AddCoin"));
  cardClose->setActive(true);
  escape();
  EXPECT_FALSE(card->activeSelf());
  // The close button must already be selected when its onClick runs, since the listener reads the
  // selection at that moment.
  EXPECT_EQ(selectedAtClose, "BtnClose");
  EXPECT_TRUE(isOpen("UI_AddCoin"));
  escape();  // then the game's pop-up
  EXPECT_FALSE(isOpen("UI_AddCoin"));
}

// One press acts on the topmost SDK view alone: the card below stays active and so does the game's
// pop-up.
TEST_F(SdkViewsBackKeyTest, ADialogClosedByATapBesideItClosesAsByThatTap) {
  dialog->setActive(true);
  card->setActive(true);  // below the dialog
  engine.runFrames(1);
  escape();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(card->activeSelf());
  EXPECT_TRUE(isOpen("UI_AddCoin"));
}

// The card's close button is still hidden, so the key has no effect at all, and the level under
// the card must run on.
TEST_F(SdkViewsBackKeyTest, DuringPlayAnSdkPopUpOverTheHudTakesTheKeyInsteadOfThePause) {
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Game");
  card->setActive(true);
  engine.runFrames(1);
  common().isGame = true;
  escape();
  EXPECT_FALSE(isOpen("UI_Pause"));
  EXPECT_TRUE(common().isGame);
}

}  // namespace
