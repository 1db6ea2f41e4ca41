// The in-game HUD and the pause screen over their shipped templates: reset-ball icons, the hand hint's
// timing, progress, the time-scale states and the way back to the menu.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "screens/ui_game_ctrl.hpp"
#include "screens/ui_pause_ctrl.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// Opens the HUD over its template and reads the ball icons by sprite name.
class HudTest : public ScreenTest {
 protected:
  UI_Game_Ctrl* openHud() {
    auto* hud = show<UI_Game_Ctrl>("UI_Game");
    engine.runFrames(1);
    return hud;
  }
  void touch(bool down) { pointer({5, 5}, down); }
  static std::string spriteName(rr::Transform* slot) {
    auto& sprite = slot->gameObject()->getComponent<rr::UiImage>()->sprite();
    // An empty slot yields a name that matches none of the expected icons, so the check fails with
    // a readable text instead of following a null sprite.
    return sprite ? sprite->name() : "<none>";
  }
};

TEST_F(HudTest, StartUpPlaysReportsAndPlacesTheAds) {
  save().OutLevel = 3;
  common().isSkinTrial = true;
  // Time scale and trial flag start out opposite to what is expected, so the checks prove that
  // start-up sets them.
  rr::Time::setTimeScale(0);
  auto* hud = openHud();
  EXPECT_EQ(hud->Text_Level->text(), "3");
  EXPECT_FLOAT_EQ(rr::Time::timeScale(), 1);
  EXPECT_TRUE(common().isGame);
  EXPECT_FALSE(common().isSkinTrial);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GameStart 3", "hideBannerAd", "showBannerAd 4",
                                                  "showCustomAd 10", "showCustomAd 11", "showCustomAd 12",
                                                  "reportScene", "reportRevisit 3 60000"}));
}

TEST_F(HudTest, ResetBallSlotsShowTheOwnBallThenEmptySlots) {
  // Nine balls still fill five slots, as the row has no more.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {5, 5}, {9, 5}};
  save().ballIndex = 2;
  common().isSkinTrial = true;  // the icons show the player's own ball, trial or not
  auto* hud = openHud();
  for (auto [balls, shown] : cases) {
    save().BallNum = balls;
    // The icons follow the event: changing the save alone is not what redraws them.
    EventMgr::Instance()->Emit(EventName::updateResetBall);
    auto slots = hud->Root_Reset->transform()->children();
    ASSERT_EQ(slots.size(), 5u);
    for (int i = 0; i < 5; ++i)
      EXPECT_NE(spriteName(slots[i]).find(i < shown ? "Icon_Ball/Ball_Ocean" : "Icon_Ball/NoReset"),
                std::string::npos)
          << balls << " balls, slot " << i;
  }
}

TEST_F(HudTest, ProgressFillsTheBar) {
  auto* hud = openHud();
  EventMgr::Instance()->Emit(EventName::updateGameProgress, 0.25f);
  EXPECT_FLOAT_EQ(hud->SliderBar->fillAmount(), 0.25f);
}

// The touch about 0.1 s after opening must be ignored, the one at about 0.4 s accepted. The guard
// against early touches therefore has to end between the two.
TEST_F(HudTest, HandOfTheFirstLevelIgnoresEarlyTouchesAndGoesAtTheFirstLaterOne) {
  save().OutLevel = 1;
  auto* hud = openHud();
  EXPECT_TRUE(hud->hand->activeSelf());
  seconds(0.1);
  touch(true);
  touch(false);
  EXPECT_TRUE(hud->hand->activeSelf());
  seconds(0.1);
  // Two heights taken 0.2 s apart show that the early touch did not stop the hand's motion either.
  float y = hud->hand->transform()->localPosition().y;
  seconds(0.2);
  EXPECT_NE(hud->hand->transform()->localPosition().y, y);  // still moving
  // Only the finger going down is sent; the hand must not wait for it to lift.
  touch(true);
  EXPECT_FALSE(hud->hand->activeSelf());
  EXPECT_FALSE(hud->canCheckHand);
}

TEST_F(HudTest, LaterLevelsShowNoHand) {
  save().OutLevel = 2;
  auto* hud = openHud();
  EXPECT_FALSE(hud->hand->activeSelf());
}

TEST_F(HudTest, WinRemovesTheHudWithItsSound) {
  openHud();
  EventMgr::Instance()->Emit(EventName::gameWin);
  EXPECT_TRUE(soundPlayed(SoundName::gameWin));
  // The HUD is destroyed in this frame, and the ad call checked below comes with that.
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Game"));
  EXPECT_EQ(sdk->count("hideCustomAd 12"), 1);  // destroyed: its template ads go
}

TEST_F(HudTest, HideAdReachesTheHudOnlyWhenThereIsOne) {
  UI_Game_Ctrl::HideAd();
  EXPECT_TRUE(sdk->calls.empty());
  openHud();
  // Drops the calls made while the HUD started up, so the list below holds only what HideAd()
  // caused.
  sdk->calls.clear();
  UI_Game_Ctrl::HideAd();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hideCustomAd 10", "hideCustomAd 11", "hideCustomAd 12"}));
}

TEST_F(HudTest, PauseFreezesAndContinueStartsAFreshHud) {
  auto* hud = openHud();
  hud->Btn_pause->press();
  EXPECT_FLOAT_EQ(rr::Time::timeScale(), 0);
  EXPECT_FALSE(common().isGame);
  EXPECT_TRUE(soundPlayed(SoundName::uiClick));
  engine.runFrames(1);
  // The HUD is gone from here on, so `hud` must not be used again.
  EXPECT_FALSE(isOpen("UI_Game"));
  ASSERT_TRUE(isOpen("UI_Pause"));
  auto* pause = dynamic_cast<UI_Pause_Ctrl*>(UIMgr::Instance()->GetViewByName("UI_Pause"));
  pause->Btn_continueGame->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Pause"));
  EXPECT_TRUE(isOpen("UI_Game"));
  EXPECT_FLOAT_EQ(rr::Time::timeScale(), 1);
  EXPECT_TRUE(common().isGame);
  // Continuing opens a new HUD that runs its start-up again, so the level start is reported a
  // second time.
  EXPECT_EQ(sdk->count("GameStart 1"), 2);
}

TEST_F(HudTest, ReturningToTheMenuCountsTowardsTheSkinTrialAndKeepsTheLevel) {
  save().OutLevel = 8;
  EventLog events;
  // Registered before the HUD opens, so the final comparison also proves that neither opening nor
  // pausing emits this event.
  events.listen(EventName::gameRestarte);
  openHud()->Btn_pause->press();
  engine.runFrames(1);
  auto* pause = dynamic_cast<UI_Pause_Ctrl*>(UIMgr::Instance()->GetViewByName("UI_Pause"));
  pause->Btn_returnMain->press();
  engine.runFrames(1);
  // Leaving through the pause screen adds one to the trial counter, while the saved level stays at
  // 8.
  EXPECT_EQ(common().skinTrialNum, 1);
  EXPECT_EQ(save().OutLevel, 8);
  // Pausing set the scale to 0; it must be undone on this way out too, or the menu would stand
  // still.
  EXPECT_FLOAT_EQ(rr::Time::timeScale(), 1);
  EXPECT_FALSE(common().isGame);
  EXPECT_TRUE(isOpen("UI_Main"));
  EXPECT_FALSE(isOpen("UI_Pause"));
  EXPECT_EQ(events.events, (std::vector<std::string>{"gameRestarte"}));
}

TEST_F(HudTest, PauseShowsTheOwnBallAndItsBannerAndAnInterstitialOnlyWhenConfigured) {
  // The unconfigured round has to come first: the config entry is set in the second round and not
  // taken out again.
  for (bool configured : {false, true}) {
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    // Cleared after the frame that removes the old screens, so their closing calls do not count
    // towards this round.
    sdk->calls.clear();
    if (configured) sdk->config["isInterstitial_Pause"] = true;
    save().ballIndex = 1;
    auto* pause = show<UI_Pause_Ctrl>("UI_Pause");
    engine.runFrames(1);
    EXPECT_NE(pause->Icon->sprite()->name().find("Icon_Ball/Ball_Ruby"), std::string::npos);
    std::vector<std::string> expected{"hideBannerAd", "showBannerAd 5"};
    // The interstitial is expected ahead of the banner calls, so it goes to the front of the list.
    if (configured) expected.insert(expected.begin(), "showIntersititialAd 5");
    EXPECT_EQ(sdk->calls, expected);
  }
}

}  // namespace
