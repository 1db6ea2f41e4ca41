// Win and lose screens over their shipped templates: the sweep and its payouts, saving order, the
// count-up, revive by video and the way back to the menu.
#include <gtest/gtest.h>

#include "screens/ui_game_ctrl.hpp"
#include "screens/ui_game_lose_ctrl.hpp"
#include "screens/ui_game_win_ctrl.hpp"
#include "screens/ui_main_ctrl.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// Drives the win and lose screens with simulated frames and a recording SDK, then compares label
// texts, the save in memory, the stored save and the emitted events. The fixtures seed the save in
// their constructors, before open() shows a screen, because the start-up report and the labels are
// built from those values. A payout runs in two stages: the button press stores the next level,
// and the coins are added when they land, shortly before the menu replaces the screen.
class GameWinTest : public ScreenTest {
 protected:
  GameWinTest() {
    save().OutLevel = 6;
    save().Coin = 40;
  }
  UI_GameWin_Ctrl* open() {
    auto* win = show<UI_GameWin_Ctrl>("UI_GameWin");
    engine.runFrames(1);
    return win;
  }
  // Runs until the menu replaced the win screen (the coins have landed).
  void untilMenu() {
    // The limit of 300 frames turns a payout that does not finish into a failed assertion instead
    // of an endless loop. A fatal failure leaves this helper alone; the calling test goes on with
    // its next line.
    for (int i = 0; i < 300 && !isOpen("UI_Main"); ++i) engine.runFrames(1);
    ASSERT_TRUE(isOpen("UI_Main"));
  }
};

TEST_F(GameWinTest, StartUpOffersFiftyOnSlotTwoAndReportsTheWin) {
  auto* win = open();
  EXPECT_EQ(win->Text_getCoin->text(), "50");
  EXPECT_EQ(win->arrowsIndex, 3);  // heading for slot 3
  // The index already names the target, while the multiple still belongs to slot 2, where the
  // arrow starts. A video paid at this moment is worth 50 * 5 = 250, although the text shows the
  // plain 50.
  EXPECT_EQ(win->arrowsMultiple, 5);
  EXPECT_EQ(win->CoinNum->text(), "40");
  // The strip counts up from the current level: with OutLevel 6 the first cell shows 6 and the
  // fourth 6 + 3 = 9.
  EXPECT_EQ(textOf(win->viewObject("Root_LevelTips/Level0/num")), "6");
  EXPECT_EQ(textOf(win->viewObject("Root_LevelTips/Level3/num")), "9");
  auto slotColor = [&](int i) {
    return win->Root_CoinMultiple->transform()->child(i)->gameObject()->getComponent<rr::UiImage>()->color();
  };
  // The slot under the arrow is drawn in full white and slot 0, where the arrow is not, at half
  // brightness.
  EXPECT_EQ(slotColor(2), (rr::Color{1, 1, 1, 1}));
  EXPECT_EQ(slotColor(0), (rr::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GameWin 6 true"}));
}

TEST_F(GameWinTest, SweepRunsBackAndForthAndTheOfferFollowsTheArrow) {
  auto* win = open();
  // Index after each arrival, and the offer then shown.
  const std::pair<int, const char*> arrivals[] = {{3, "150"}, {4, "100"}, {3, "150"}, {2, "250"},
                                                  {1, "150"}, {0, "100"}, {1, "150"}, {2, "250"}};
  // One step takes half a second. Slots 0 to 4 multiply the 50 coins by 2, 3, 5, 3 and 2, so
  // arriving at slot 3 offers 150 and the turn at slot 4 offers 100.
  for (auto [index, offer] : arrivals) {
    seconds(0.5);
    EXPECT_EQ(win->Text_getCoin->text(), offer) << "slot " << index;
    EXPECT_NEAR(win->arrows->transform()->localPosition().x, UI_GameWin_Ctrl::ArrowX(index),
                30);  // the next step has begun
  }
}

TEST_F(GameWinTest, CloseWithoutVideoPaysFiftyAfterSavingTheNextLevel) {
  auto* win = open();
  win->Btn_Close->press();
  EXPECT_TRUE(soundPlayed(SoundName::uiClick));
  // The level goes from 6 to 7 in memory and in the stored save at the press itself, so it is
  // already kept while the coins are still flying.
  EXPECT_EQ(save().OutLevel, 7);
  EXPECT_EQ(stored().OutLevel, 7);
  EXPECT_EQ(stored().Coin, 40);  // the coins are saved when they land
  EXPECT_FALSE(win->Btn_VideoGet->gameObject()->activeSelf());
  EXPECT_FALSE(win->Btn_Close->gameObject()->activeSelf());
  EXPECT_FALSE(win->Root_CoinMultiple->activeSelf());
  EXPECT_TRUE(isOpen("UI_CoinTween"));
  untilMenu();
  // 40 coins from the fixture plus the plain 50 make 90; the multiple under the arrow plays no
  // part without a video.
  EXPECT_EQ(save().Coin, 90);
  EXPECT_EQ(stored().Coin, 90);
  EXPECT_EQ(stored().OutLevel, 7);
  EXPECT_EQ(common().skinTrialNum, 1);
  EXPECT_FALSE(isOpen("UI_GameWin"));
}

struct VideoCase {
  double at;  // seconds after start-up when the video pays
  int coins;
};

TEST_F(GameWinTest, VideoPaysFiftyTimesTheSlotTheArrowLastReached) {
  // Arrivals come every 0.5 seconds, starting from slot 2. At 0.2 none has happened, so slot 2
  // pays 250; at 0.7 slot 3 pays 150; at 1.2 slot 4 pays 100; at 2.2 the fourth arrival is back on
  // slot 2; at 3.2 the sixth is slot 0 with 100.
  const VideoCase cases[] = {{0.2, 250}, {0.7, 150}, {1.2, 100}, {2.2, 250}, {3.2, 100}};
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.at);
    // The menu left open by the previous round has to go first, or untilMenu() would find it and
    // return before this round's coins land.
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    save().Coin = 0;
    // Hold leaves the video unanswered until heldSuccess() is called, so the arrow keeps moving
    // after the press.
    sdk->video = RecordingSdk::Video::Hold;
    auto* win = open();
    win->Btn_VideoGet->press();
    seconds(c.at);
    sdk->heldSuccess();
    EXPECT_EQ(win->Text_getCoin->text(), std::to_string(c.coins));
    untilMenu();
    EXPECT_EQ(save().Coin, c.coins);
  }
}

TEST_F(GameWinTest, CountUpShowsFiveWholeValuesOnTheWayToTheTotal) {
  auto* win = open();
  rr::tween::killAll(false);  // the sweep
  win->GoldTween();
  // Starts with the text on display and adds an entry when it changes, so frames that repeat a
  // value leave no trace. The 50 coins arrive in five steps of 10, from 40 to 90.
  std::vector<std::string> shown{win->CoinNum->text()};
  for (int i = 0; i < 120; ++i) {
    engine.runFrames(1);
    if (win->CoinNum->text() != shown.back()) shown.push_back(win->CoinNum->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"40", "50", "60", "70", "80", "90"}));
  EXPECT_FLOAT_EQ(win->timeNum, 1.0f);
}

TEST_F(GameWinTest, FailedVideoShowsTheTipAndTheSweepGoesOn) {
  sdk->video = RecordingSdk::Video::Fail;
  auto* win = open();
  win->Btn_VideoGet->press();
  engine.runFrames(1);
  EXPECT_NE(win->transform()->find("UI_Tips"), nullptr);
  // The arrow reaches slot 3 in this time, which gives 50 * 3 = 150 and proves that the failed
  // video did not stop the sweep.
  seconds(0.5);
  EXPECT_EQ(win->Text_getCoin->text(), "150");
  EXPECT_EQ(save().OutLevel, 6);
  EXPECT_TRUE(win->Btn_Close->gameObject()->activeSelf());
}

TEST_F(GameWinTest, AVideoThatPaysAfterCloseWasPressedPaysNothingMore) {
  sdk->video = RecordingSdk::Video::Hold;
  auto* win = open();
  win->Btn_VideoGet->press();
  win->Btn_Close->press();
  // The payout by Close is already under way. A second one would show as more than 40 + 50 = 90
  // coins or as a level beyond 7.
  sdk->heldSuccess();
  untilMenu();
  EXPECT_EQ(save().OutLevel, 7);
  EXPECT_EQ(save().Coin, 90);
}

class GameLoseTest : public ScreenTest {
 protected:
  GameLoseTest() { save().OutLevel = 4; }
  UI_GameLose_Ctrl* open() {
    auto* lose = show<UI_GameLose_Ctrl>("UI_GameLose");
    engine.runFrames(1);
    return lose;
  }
};

// What the level flow does on "ballDie" with reset balls left: spends one and says so.
void spendOneResetBall(const std::string&, const EventData&) {
  GameLocalMgr::Instance().BallNum() -= 1;
  EventMgr::Instance()->Emit(EventName::updateResetBall);
}

TEST_F(GameLoseTest, StartUpReportsTheFailure) {
  open();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GameFail 4 true"}));
}

TEST_F(GameLoseTest, VideoRefillsFiveResetBallsAndTheHudThenShowsFour) {
  auto* hud = show<UI_Game_Ctrl>("UI_Game");
  EventLog events;
  events.listen(EventName::ballDie);
  EventMgr::Instance()->AddListener(EventName::ballDie, event_handler(&spendOneResetBall));
  open();
  show<UI_GameLose_Ctrl>("UI_GameLose")->Btn_VideoGet->press();
  // The refill to 5 is stored before ballDie is emitted. The handler then spends one ball in
  // memory without storing it, so the two saves differ by one.
  EXPECT_EQ(stored().BallNum, 5);
  EXPECT_EQ(save().BallNum, 4);
  EXPECT_EQ(events.events, (std::vector<std::string>{"ballDie"}));
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_GameLose"));
  int balls = 0;
  // A slot counts as filled when its sprite name lacks "NoReset"; the comparison adds 1 or 0 to
  // the sum.
  for (rr::Transform* slot : hud->Root_Reset->transform()->children())
    balls += slot->gameObject()->getComponent<rr::UiImage>()->sprite()->name().find("NoReset") ==
             std::string::npos;
  EXPECT_EQ(balls, 4);
}

TEST_F(GameLoseTest, FailedVideoKeepsTheScreenAndShowsTheTip) {
  sdk->video = RecordingSdk::Video::Fail;
  auto* lose = open();
  lose->Btn_VideoGet->press();
  engine.runFrames(1);
  EXPECT_TRUE(isOpen("UI_GameLose"));
  EXPECT_NE(lose->transform()->find("UI_Tips"), nullptr);
  EXPECT_EQ(save().BallNum, 0);
}

TEST_F(GameLoseTest, CloseGoesToTheMenuAndLeavesCoinsAndLevel) {
  save().Coin = 12;
  EventLog events;
  events.listen(EventName::gameRestarte);
  auto* lose = open();
  lose->Btn_Close->press();
  engine.runFrames(1);
  EXPECT_TRUE(isOpen("UI_Main"));
  EXPECT_FALSE(isOpen("UI_GameLose"));
  EXPECT_EQ(events.events, (std::vector<std::string>{"gameRestarte"}));
  EXPECT_EQ(common().skinTrialNum, 1);
  EXPECT_EQ(save().Coin, 12);
  EXPECT_EQ(save().OutLevel, 4);
}

TEST_F(GameLoseTest, AVideoThatPaysAfterTheMenuRevivesNothing) {
  sdk->video = RecordingSdk::Video::Hold;
  EventLog events;
  events.listen(EventName::ballDie);
  auto* lose = open();
  lose->Btn_VideoGet->press();
  lose->Btn_Close->press();
  engine.runFrames(1);
  // The lose screen is gone by now, so the late success must neither refill the balls nor emit
  // ballDie.
  sdk->heldSuccess();
  EXPECT_EQ(save().BallNum, 0);
  EXPECT_TRUE(events.events.empty());
}

}  // namespace
