// The lucky wheel over its shipped template and tables: the sectors laid out so that the drawn one ends
// under the pointer, the free spin of the calendar day and the video spins after it, the fixed ball and
// sky spins and their absence otherwise, the coin payment stored when the coins land without stopping
// another screen's tweens, a won ball owned but not chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "screens/ui_turntable_ctrl.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/save/lock_list.hpp"
#include "shell/save/turntable_day.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;
using Rule = UI_Turntable_Ctrl::SpinRule;

constexpr int kBallSector = 1;  // rows of the shipped Turntable table
constexpr int kSkySector = 4;
// Positions in the ball and sky lock lists, counted from 0: the ball is the ninth entry of
// thirteen, the sky the fifth of seven.
constexpr int kWheelBall = 8;  // Ball_Clover
constexpr int kWheelSky = 4;   // Sky_Candy

// Goes back 26 hours rather than 24, so the result falls on an earlier calendar day even when the
// local day has 25 hours. Shortly after midnight it may name the day before yesterday, which
// serves as well.
std::string yesterday() { return FormatTurntableDay(std::time(nullptr) - 26 * 3600); }

class TurntableTest : public ScreenTest {
 protected:
  // Leaves only the first ball and the first sky owned, so both wheel prizes can still be won, and
  // dates the last free spin to an earlier day, so the first press is free unless a test changes
  // the save before open().
  TurntableTest() {
    save().ballLockArr = "True,False,False,False,False,False,False,False,False,False,False,False,False";
    save().skyBoxLockArr = "True,False,False,False,False,False,False";
    save().TurntableDay = yesterday();
    events.listen(EventName::updateProperty);
  }
  UI_Turntable_Ctrl* open() {
    auto* wheel = show<UI_Turntable_Ctrl>("UI_Turntable");
    engine.runFrames(1);
    return wheel;
  }
  static bool videoMarked(UI_Turntable_Ctrl* wheel) {
    return wheel->Btn_start->transform()->find("Video")->gameObject()->activeSelf();
  }
  // Presses spin and waits out the 5 s turn (and a coin flight, if any).
  void spin(UI_Turntable_Ctrl* wheel) {
    wheel->Btn_start->press();
    // Ends 0.2 s past the turn. A coin flight has only begun by then, with UI_CoinTween still
    // open, so tests that need the coins landed must wait further.
    seconds(5.2);
  }
  // The sector under the pointer: the one whose centre is straight above the wheel's.
  static int underPointer(UI_Turntable_Ctrl* wheel) {
    rr::Transform* t = wheel->Root_Turntable->transform();
    rr::Vector3 centre = t->position();
    int best = -1;
    float bestY = -1e9f;
    for (int i = 0; i < t->childCount(); ++i) {
      rr::Vector3 p = t->child(i)->position();
      // With eight sectors, two centres share the wheel's x, the one at the top and the one at the
      // bottom. The height comparison keeps the top one. The result stays -1 when no child lines
      // up within one unit.
      if (std::fabs(p.x - centre.x) < 1 && p.y - centre.y > bestY) {
        best = i;
        bestY = p.y - centre.y;
      }
    }
    return best;
  }
  EventLog events;
};

TEST_F(TurntableTest, EightRowsMakeFortyFiveDegreesAndEachEndAngleBringsItsSectorUnderThePointer) {
  auto* wheel = open();
  EXPECT_EQ(wheel->_roulerreRewardCount, 8);
  EXPECT_EQ(wheel->_rewardAngle, 45);
  // -3735 is ten whole turns (-3600) less three sectors of 45 degrees (-135).
  EXPECT_EQ(UI_Turntable_Ctrl::EndAngle(3, 45), -3735);
  rr::Transform* t = wheel->Root_Turntable->transform();
  ASSERT_EQ(t->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    // Sets the final rotation directly, without a spin, so the end angles are checked against the
    // laid out sectors apart from the tween and the draw.
    t->setLocalEulerAngles({0, 0, UI_Turntable_Ctrl::EndAngle(i, wheel->_rewardAngle)});
    EXPECT_EQ(underPointer(wheel), i);
  }
  EXPECT_EQ(textOf(t->child(0)->find("num")->gameObject()), "+50");
  EXPECT_EQ(textOf(t->child(6)->find("num")->gameObject()), "+300");
}

TEST_F(TurntableTest, TheFirstSpinOfADayIsFreeTheNextAsksForAVideo) {
  auto* wheel = open();
  EXPECT_FALSE(wheel->isVideo);
  EXPECT_FALSE(videoMarked(wheel));
  wheel->Btn_start->press();
  EXPECT_EQ(sdk->count("showReardVideoAd"), 0);
  // Checked before time moves on: the day and both counters are written at the press, not when the
  // wheel stops.
  EXPECT_TRUE(Common::IsOneDay(ParseTurntableDay(save().TurntableDay), std::time(nullptr)));
  EXPECT_EQ(save().NoVideoNum, 1);
  EXPECT_EQ(save().OutTurntableNum, 1);
  EXPECT_FALSE(wheel->Btn_start->gameObject()->activeSelf()) << "the buttons go away while it turns";
  // Had this press counted, OutTurntableNum would be 2 already at the failed video below.
  wheel->Btn_start->press();  // nothing while turning
  seconds(5.2);
  EXPECT_TRUE(videoMarked(wheel));
  EXPECT_EQ(stored().NoVideoNum, 1);
  EXPECT_EQ(stored().TurntableDay, save().TurntableDay);
  seconds(3);  // the coins of the first spin
  sdk->video = RecordingSdk::Video::Fail;
  wheel->Btn_start->press();
  EXPECT_EQ(sdk->count("showReardVideoAd"), 1);
  EXPECT_EQ(save().OutTurntableNum, 1) << "a failed video spins nothing";
  sdk->video = RecordingSdk::Video::Succeed;
  spin(wheel);
  EXPECT_EQ(sdk->count("showReardVideoAd"), 2);
  EXPECT_EQ(save().NoVideoNum, 1) << "a video spin is not a free one";
  EXPECT_EQ(save().OutTurntableNum, 2);
}

TEST_F(TurntableTest, TheDayDecidesWhetherTheFirstPressIsFree) {
  struct Case {
    std::optional<std::string> day;
    bool video;
  } cases[] = {{FormatTurntableDay(std::time(nullptr)), true},
               {yesterday(), false},
               {"not a date", false},
               {std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.value_or("null"));
    // The save must be set before open(), as the screen decides about the video while it opens. An
    // unreadable day and a missing one both count as not today, which makes the press free.
    save().TurntableDay = c.day;
    auto* wheel = open();
    EXPECT_EQ(wheel->isVideo, c.video);
    EXPECT_EQ(videoMarked(wheel), c.video);
    // The view is removed and a frame run so that the next case opens the screen afresh.
    UIMgr::Instance()->RemoveUIView("UI_Turntable");
    engine.runFrames(1);
  }
}

TEST_F(TurntableTest, TheBallAndTheSkyComeOnlyOnTheirFixedSpins) {
  // Here ball and sky mean the prize can still be won. The ball comes at 2 free spins or 4 in all,
  // the sky at 3 free or 6 in all. With 2 free and 6 in all both are due and the ball goes first;
  // with 1 and 6 and the ball gone, the sky comes.
  struct Case {
    int noVideo, out;
    bool ball, sky;
    Rule rule;
  } cases[] = {
      {2, 2, true, true, Rule::Ball},  {1, 4, true, true, Rule::Ball},  {2, 5, false, true, Rule::Other},
      {3, 3, true, true, Rule::Sky},   {1, 6, false, true, Rule::Sky},  {3, 3, true, false, Rule::Other},
      {1, 1, true, true, Rule::Other}, {1, 5, true, true, Rule::Other}, {4, 7, true, true, Rule::Other},
      {2, 6, true, true, Rule::Ball},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UI_Turntable_Ctrl::RuleOf(c.noVideo, c.out, c.ball, c.sky), c.rule)
        << c.noVideo << " free, " << c.out << " in all";
  auto* wheel = open();
  // One free spin and one in all matches no fixed rule, so the prize sectors must stay out of the
  // draw. It is repeated 200 times because a single draw could miss them by luck.
  wheel->NoVideoNum = 1;
  wheel->OutTurntableNum = 1;
  for (int draw = 0; draw < 200; ++draw) {
    int r = wheel->drawSector();
    EXPECT_NE(r, kBallSector);
    EXPECT_NE(r, kSkySector);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 8);
  }
}

TEST_F(TurntableTest, TheSecondFreeSpinWinsTheBallOwnedButNotChosen) {
  // The press in spin() is a free one and raises both counters to 2 before the rule is looked up,
  // which makes the ball due.
  save().NoVideoNum = 1;
  save().OutTurntableNum = 1;
  auto* wheel = open();
  spin(wheel);
  EXPECT_EQ(underPointer(wheel), kBallSector);
  std::vector<bool> owned = ParseLockList(stored().ballLockArr);
  ASSERT_GT(owned.size(), static_cast<std::size_t>(kWheelBall));
  EXPECT_TRUE(owned[kWheelBall]);
  EXPECT_EQ(stored().ballIndex, 0);
  EXPECT_TRUE(common().isNewProperty);
  EXPECT_FALSE(wheel->isGetBall);
  EXPECT_TRUE(wheel->Btn_start->gameObject()->activeSelf());
  // A ball prize starts no coin flight, so the buttons are back as soon as the turn ends.
  EXPECT_FALSE(isOpen("UI_CoinTween"));
}

TEST_F(TurntableTest, TheThirdFreeSpinWinsTheSkyAndOwnedPrizesAreNeverDrawnAgain) {
  save().NoVideoNum = 2;
  save().OutTurntableNum = 2;
  auto* wheel = open();
  spin(wheel);
  EXPECT_EQ(underPointer(wheel), kSkySector);
  EXPECT_TRUE(ParseLockList(stored().skyBoxLockArr)[kWheelSky]);
  EXPECT_EQ(stored().skyboxIndex, 0);
  UIMgr::Instance()->RemoveUIView("UI_Turntable");
  engine.runFrames(1);
  // Owned already: the second free spin is an ordinary coin spin.
  save().ballLockArr = "True,False,False,False,False,False,False,False,True,False,False,False,False";
  // The free count goes back to 1 but the total stays at 3, so the next spin is the second free
  // one and the fourth in all. Both would give the ball, were it not owned.
  save().NoVideoNum = 1;
  save().TurntableDay = yesterday();
  wheel = open();
  spin(wheel);
  int r = underPointer(wheel);
  EXPECT_NE(r, kBallSector);
  EXPECT_NE(r, kSkySector);
  EXPECT_EQ(wheel->rewardIndex, r);
}

TEST_F(TurntableTest, CoinsAreStoredWhenTheSectorIsDrawnAndAnotherScreensTweensRunOn) {
  save().Coin = 1000;
  auto* wheel = open();
  // Another screen's tween under way meanwhile (a flight of its own, say).
  float other = 0;
  // Lasts 20 s, while the whole test runs about 12 s, so it is still active at the checks unless
  // the wheel stops tweens that are not its own.
  rr::Tween elsewhere = rr::tween::value<float>(0, 1, 20, [&other](const float& v) { other = v; });
  spin(wheel);
  // Read during the flight, because the index is replaced by kPaid once the coins have landed.
  int r = wheel->rewardIndex;
  ASSERT_GE(r, 0);
  int prize = wheel->awardConfig[static_cast<std::size_t>(r)]->awardNum;
  EXPECT_TRUE(isOpen("UI_CoinTween"));
  EXPECT_FALSE(wheel->Btn_close->gameObject()->activeSelf());
  EXPECT_EQ(stored().Coin, 1000 + prize) << "a game closed during the flight keeps the coins";
  seconds(1.2);
  // The label counts up during the flight while the save already holds the full sum, so the two
  // differ for a while.
  std::string counting = wheel->CoinNum->text();
  EXPECT_GT(std::stoi(counting), 1000);
  EXPECT_LE(std::stoi(counting), 1000 + prize);
  seconds(2);
  EXPECT_EQ(save().Coin, 1000 + prize);
  EXPECT_EQ(wheel->CoinNum->text(), std::to_string(1000 + prize));
  EXPECT_EQ(wheel->rewardIndex, UI_Turntable_Ctrl::kPaid);
  EXPECT_TRUE(wheel->Btn_close->gameObject()->activeSelf());
  EXPECT_TRUE(elsewhere.isActive());
  float before = other;
  seconds(0.5);
  EXPECT_GT(other, before);
  // Leaves time for a second payment to show, should the flight's end pay again.
  seconds(3);
  EXPECT_EQ(save().Coin, 1000 + prize) << "paid once";
  EXPECT_EQ(stored().Coin, 1000 + prize);
}

TEST_F(TurntableTest, CloseTellsTheMenuAndStartUpPlacesItsAds) {
  sdk->config["isInterstitial_Turntable"] = true;
  auto* wheel = open();
  EXPECT_EQ(sdk->calls,
            (std::vector<std::string>{"showIntersititialAd 0", "hideBannerAd", "showBannerAd 2"}));
  EXPECT_TRUE(wheel->Text_gaiLv->activeSelf());
  wheel->Btn_close->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Turntable"));
  EXPECT_EQ(events.count("updateProperty"), 1);
  // The language is a static member and outlives the screen and the test, so it is set back by
  // hand at the end.
  MyGamemanager::language = Language::Englise;
  wheel = open();
  EXPECT_FALSE(wheel->Text_gaiLv->activeSelf());
  MyGamemanager::language = Language::Chinese;
}

TEST_F(TurntableTest, TheOddsNoteFollowsTheLanguageTheGameChose) {
  for (const ChineseOnlyCase& c : kChineseOnlyCases) {
    SCOPED_TRACE(static_cast<int>(c.chosen));
    // Both settings are made before open(), since the note is shown or hidden as the screen opens.
    MyGamemanager::language = c.buildSwitch;
    LocalizationMgr::Instance()->Language(c.chosen);
    auto* wheel = open();
    EXPECT_EQ(wheel->Text_gaiLv->activeSelf(), c.shown);
    UIMgr::Instance()->RemoveUIView("UI_Turntable");
    engine.runFrames(1);
  }
  MyGamemanager::language = Language::Chinese;
}

}  // namespace
