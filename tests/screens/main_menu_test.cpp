// The main menu over its shipped template: key icons, level strip, wheel and shop badges, the
// skin-trial counter, the menu's ads, the start on press and the feed auto-start.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/ui/canvas.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_main_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/save/turntable_day.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// Opens the real menu with the start of a level replaced by a counter, so a test can see that play
// would begin without loading it. The hooks and the auto-start flag are static and outlive a test,
// so they are set in the constructor and put back in the destructor.
class MainMenuTest : public ScreenTest {
 protected:
  MainMenuTest() {
    UI_Main_Ctrl::hasAutoEnteredFeedGameScene = false;
    // Captures this in a static function; the destructor must clear it, or a later menu would call
    // into a destroyed fixture.
    UI_Main_Ctrl::EnterMainGame = [this] { ++starts; };
    // Only the first ball is owned, so a coin ball is left to offer unless a test sets other
    // locks.
    save().ballLockArr = "True,False,False,False,False,False,False,False,False,False,False,False,False";
    events.listen(EventName::updateBall);
    events.listen(EventName::addLevelReset);
  }
  ~MainMenuTest() override {
    UI_Main_Ctrl::EnterMainGame = nullptr;
    UI_Main_Ctrl::hasAutoEnteredFeedGameScene = false;
  }
  // Runs a single frame, which is too short for the ads and the feed auto-start: those wait a
  // tenth of a second, so their tests let more time pass.
  UI_Main_Ctrl* open() {
    auto* menu = show<UI_Main_Ctrl>("UI_Main");
    engine.runFrames(1);
    return menu;
  }
  std::string keySprite(UI_Main_Ctrl* menu, int i) {
    auto& sprite = menu->Root_Key->transform()->child(i)->gameObject()->getComponent<rr::UiImage>()->sprite();
    return sprite ? sprite->name() : "<none>";
  }
  bool badge(rr::Button* button) { return button->transform()->find("HD")->gameObject()->activeSelf(); }

  int starts = 0;
  EventLog events;
};

TEST_F(MainMenuTest, KeyIconsLightOnePerKeyUpToThree) {
  // Keys held, then icons lit. With 5 keys all three icons have an index below 3, so the surplus
  // changes nothing.
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}};
  for (auto [held, lit] : cases) {
    save().Key = held;
    auto* menu = open();
    for (int i = 0; i < 3; ++i)
      EXPECT_NE(keySprite(menu, i).find(i < lit ? "Public/KeyOn" : "Public/KeyOff"), std::string::npos)
          << held << " keys, icon " << i;
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
  }
}

// A refresh with no keys does not touch the icons: the second one, lit while 2 keys were held, is
// still lit after the count drops to 0.
TEST_F(MainMenuTest, NoKeysLeaveTheTemplatesIcons) {
  save().Key = 2;
  auto* menu = open();
  save().Key = 0;
  EventMgr::Instance()->Emit(EventName::updateProperty);
  EXPECT_NE(keySprite(menu, 1).find("Public/KeyOn"), std::string::npos);
}

// The strip shows four levels in a row from the current one: 7, 8, 9 and 10. The coin counter must
// also follow a change made while the menu is open, once updateProperty is emitted.
TEST_F(MainMenuTest, CountersAndTheLevelStrip) {
  save().Coin = 1234;
  save().OutLevel = 7;
  auto* menu = open();
  EXPECT_EQ(menu->CoinNum->text(), "1234");
  EXPECT_EQ(menu->Text_CurLevel->text(), "7");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(textOf(menu->viewObject("Root_LevelTips/Level" + std::to_string(i) + "/num")),
              std::to_string(7 + i));
  save().Coin = 99;
  EventMgr::Instance()->Emit(EventName::updateProperty);
  EXPECT_EQ(menu->CoinNum->text(), "99");
}

TEST_F(MainMenuTest, WheelBadgeShowsUntilTheFreeSpinOfToday) {
  // Read once, so that the rows for today and for 86400 seconds earlier start from the same
  // moment.
  std::time_t now = std::time(nullptr);
  // Only today's date hides the badge. A missing day and one that cannot be parsed both count as a
  // spin not yet taken.
  const std::pair<std::optional<std::string>, bool> cases[] = {{FormatTurntableDay(now), false},
                                                               {FormatTurntableDay(now - 86400), true},
                                                               {std::nullopt, true},
                                                               {"not a date", true}};
  for (const auto& [day, shown] : cases) {
    save().TurntableDay = day;
    auto* menu = open();
    EXPECT_EQ(badge(menu->Btn_lottery.get()), shown) << day.value_or("<null>");
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
  }
}

// The menu is not reopened after the flag is set: the open one must pick it up from the event.
TEST_F(MainMenuTest, ShopBadgeFollowsTheNewPropertyFlag) {
  EXPECT_FALSE(badge(open()->Btn_skin.get()));
  common().isNewProperty = true;
  EventMgr::Instance()->Emit(EventName::updateProperty);
  EXPECT_TRUE(
      badge(dynamic_cast<UI_Main_Ctrl*>(UIMgr::Instance()->GetViewByName("UI_Main"))->Btn_skin.get()));
}

// The state before the menu opens and what opening it must leave. A restored ball is seen as an
// updateBall event that carries the saved ball index.
struct TrialCase {
  int counter;
  bool trialChosen;
  std::string locks;
  int counterAfter;
  bool ballRestored;
};

TEST_F(MainMenuTest, SkinTrialOfferComesWhenTheCounterIsUpAndACoinBallIsLocked) {
  // The entries still False here are balls that coins do not buy, so being locked does not make
  // them something to offer.
  const std::string allCoinBallsOwned =
      "True,True,True,False,True,True,False,True,False,True,False,True,False";
  const TrialCase cases[] = {
      {3, false, "True,False", 3, true},        // below the parameter: the own ball comes back
      {3, true, "True,False", 3, false},        // a trial skin chosen for the next level stays
      {4, false, "True,False", 0, false},       // offer: counter reset
      {4, false, allCoinBallsOwned, 4, false},  // nothing to offer: the counter waits
  };
  save().ballIndex = 5;
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.counter);
    common().skinTrialNum = c.counter;
    common().isSkinTrial = c.trialChosen;
    save().ballLockArr = c.locks;
    // Cleared just before opening, so the count covers this row's menu alone.
    events.events.clear();
    open();
    EXPECT_EQ(common().skinTrialNum, c.counterAfter);
    EXPECT_EQ(events.count("updateBall 5"), c.ballRestored ? 1 : 0);
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
  }
}

TEST_F(MainMenuTest, MenuAdsComeAfterATenthOfASecondOnceTheServerIsIn) {
  sdk->serverReady = false;
  open();
  EXPECT_TRUE(common().isIdle);
  seconds(0.2);
  EXPECT_EQ(sdk->count("showBannerAd 1"), 0);
  // The delay has already run out, so the ads are requested inside this call, with no frame run in
  // between.
  sdk->openServerInit();
  // Comparing the whole list fixes the order and the arguments, and fails on any extra call.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{
                            "showBannerAd 1", "showCustomAd 1", "showCustomAd 2", "showCustomAd 3",
                            "showMoreGamesWidget UI_Main 0 1200 0.8", "showNativeIconAd UI_Main 0 1400 1",
                            "showSidebarWidget UI_Main 0 800 1", "showPrivacyWidget UI_Main 0 400",
                            "ShowShortcutWidget UI_Main 0 1000 0.8", "ShowGameClubWidget UI_Main 20 680 1"}));
}

TEST_F(MainMenuTest, TheRecommendPageComesEveryIntervalOfLevels) {
  struct Case {
    int interval;
    std::vector<int> shownAt;  // of levels 1 to 12
  } cases[] = {
      {5, {5, 10}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {12, {12}},   {0, {}},  // never, and never divided by
      {-3, {}},               // a negative interval never qualifies, though -3 divides 3, 6, 9 and 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    // Holds a reference to the loop's row, so the hook is reset after the loop, before anything
    // else could call it.
    UI_Main_Ctrl::RecommendInterval = [&c] { return c.interval; };
    std::vector<int> shownAt;
    for (int level = 1; level <= 12; ++level) {
      save().OutLevel = level;
      sdk->calls.clear();
      open();
      seconds(0.2);
      if (sdk->count("ShowRecommendPage") > 0) shownAt.push_back(level);
      // The recommend page is the last request when it comes; otherwise the list ends with the
      // game club widget.
      EXPECT_EQ(sdk->calls.back(), sdk->count("ShowRecommendPage") ? "ShowRecommendPage"
                                                                   : "ShowGameClubWidget UI_Main 20 680 1");
      UIMgr::Instance()->RemoveAllViews();
      engine.runFrames(1);
    }
    EXPECT_EQ(shownAt, c.shownAt);
  }
  UI_Main_Ctrl::RecommendInterval = nullptr;
  // The interval has to be checked before the remainder is taken: dividing by 0 is undefined, and
  // so is INT32_MIN % -1, which overflows.
  for (int level : {0, 5, INT32_MIN, INT32_MAX})
    for (int interval : {0, -1, INT32_MIN}) EXPECT_FALSE(UI_Main_Ctrl::IsRecommendLevel(level, interval));
  EXPECT_TRUE(UI_Main_Ctrl::IsRecommendLevel(INT32_MAX, INT32_MAX));
  // -5 % 5 is 0, so a test of the remainder alone would let this negative level through.
  EXPECT_FALSE(UI_Main_Ctrl::IsRecommendLevel(-5, 5));
}

// Positions and scales both shrink by 1080 / 1920 = 0.5625: a height of 1200 becomes 675, a scale
// of 0.8 becomes 0.45 and an offset of 20 becomes 11.25.
TEST_F(MainMenuTest, ALandscapeWindowShrinksTheWidgetColumnToItsHeight) {
  engine.input().setScreenSize(960, 540);  // the menu's canvas is 1080 units high: 0.5625 of 1920
  open();
  seconds(0.2);
  for (const char* call :
       {"showMoreGamesWidget UI_Main 0 675 0.45", "showNativeIconAd UI_Main 0 787.5 0.5625",
        "showSidebarWidget UI_Main 0 450 0.5625", "showPrivacyWidget UI_Main 0 225",
        "ShowShortcutWidget UI_Main 0 562.5 0.45", "ShowGameClubWidget UI_Main 11.25 382.5 0.5625"})
    EXPECT_EQ(sdk->count(call), 1) << call;
}

TEST_F(MainMenuTest, LeavingTheMenuHidesItsTemplateAdsAndStopsItsLoop) {
  auto* menu = open();
  seconds(0.2);
  sdk->calls.clear();
  // A Ref turns false once its object is destroyed, so it can be tested after the menu is gone,
  // where a raw pointer could not.
  rr::Ref<rr::Transform> skin = menu->Btn_skin->transform();
  UIMgr::Instance()->RemoveAllViews();
  engine.runFrames(1);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hideCustomAd 1", "hideCustomAd 2", "hideCustomAd 3",
                                                  "hideNativeIcon", "HideGameClubWidget"}));
  EXPECT_FALSE(skin);
  // No listener may remain for the event, or the next emit would reach the destroyed menu.
  EXPECT_TRUE(EventMgr::Instance()->dic().count(EventName::updateProperty) == 0);
}

TEST_F(MainMenuTest, PressingTheStartAreaStartsBeforeTheFingerLifts) {
  auto* menu = open();
  auto* area = dynamic_cast<rr::RectTransform*>(menu->transform()->find("btn_startGame"));
  rr::Rect r = area->screenRect();
  // Puts the pointer down at the centre of the area and does not lift it, so the start must come
  // from the press itself.
  pointer({r.x + r.width / 2, r.y + r.height / 2}, true);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(events.count("addLevelReset"), 1);
}

// The start waits for the delay: nothing at 0.05 s, one start by 0.15 s. The second visit is given
// a full second, so a late start would be caught too.
TEST_F(MainMenuTest, AFeedOpeningStartsTheFirstMenuVisitOnly) {
  sdk->feedScene = 1001;
  open();
  seconds(0.05);
  EXPECT_EQ(starts, 0);
  seconds(0.1);
  EXPECT_EQ(starts, 1);
  UIMgr::Instance()->RemoveAllViews();
  engine.runFrames(1);
  open();
  seconds(1);
  EXPECT_EQ(starts, 1);
}

// The menu stays open under the first three views, so its pointer is still valid for the shop
// press, which is the one that removes it.
TEST_F(MainMenuTest, TheWheelTopUpAndSettingsOpenOverTheMenuTheShopReplacesIt) {
  auto* menu = open();
  menu->Btn_lottery->press();
  EXPECT_TRUE(soundPlayed(SoundName::uiClick));
  menu->Btn_addCoin->press();
  menu->Btn_Set->press();
  engine.runFrames(1);
  EXPECT_TRUE(isOpen("UI_Main"));
  EXPECT_TRUE(isOpen("UI_Turntable"));
  EXPECT_TRUE(isOpen("UI_AddCoin"));
  EXPECT_TRUE(isOpen("UI_Set"));
  menu->Btn_skin->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Main"));
  EXPECT_TRUE(isOpen("UI_Shop"));
}

}  // namespace
