// The chest screen over its shipped template and ball table: the hidden prizes (coins, or the chest ball
// once while it is not owned), the odds line, sets of three paid after the count-up with the spent keys
// in the same write, the red labels, the key video and the second set, close to the win screen.
#include <gtest/gtest.h>

#include <set>

#include "screens/ui_open_box_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

// Balls are counted from 0, so this is the last of the thirteen flags in the two strings below.
constexpr int kChestBall = 12;  // Ball_Treasure, the balls row unlocked by a chest
// One flag for each ball, in index order. The first ball is True here as well, so this string
// stands for a player who still lacks the chest ball, not for an empty record.
const char* kNoneOwned = "True,False,False,False,False,False,False,False,False,False,False,False,False";
const char* kChestBallOwned = "True,False,False,False,False,False,False,False,False,False,False,False,True";

// Every test starts with the chest ball owned, which leaves coins in all nine chests and makes
// sums predictable. A test about the ball overwrites ballLockArr before open(), because the prizes
// are already laid out when open() returns.
class OpenBoxTest : public ScreenTest {
 protected:
  OpenBoxTest() { save().ballLockArr = kChestBallOwned; }
  // The keys go into the live record only. A test that compares storage calls SaveToLocal()
  // afterwards, so that the stored record starts from the same numbers.
  UI_OpenBox_Ctrl* open(int keys = 3) {
    save().Key = keys;
    auto* box = show<UI_OpenBox_Ctrl>("UI_OpenBox");
    engine.runFrames(1);
    return box;
  }
  // Puts these coins into the chests, in order, as if drawn.
  static void setPrizes(UI_OpenBox_Ctrl* box, std::array<int, 9> coins) {
    // Array and labels change together, since the payment follows the array while the tests also
    // look at the labels. awardballIndex stays as drawn, so this suits only a screen opened with
    // the chest ball owned.
    box->awardArr = coins;
    for (int i = 0; i < 9; ++i) prizeLabel(box, i)->setText(std::to_string(coins[i]));
  }
  // Child i of Root_award, child i of Root_box and awardArr[i] belong to the same chest.
  static rr::Transform* prize(UI_OpenBox_Ctrl* box, int i) { return box->Root_award->transform()->child(i); }
  static rr::Text* prizeLabel(UI_OpenBox_Ctrl* box, int i) {
    return prize(box, i)->find("Coin/num")->gameObject()->getComponent<rr::Text>();
  }
  static rr::Button* chest(UI_OpenBox_Ctrl* box, int i) {
    return box->Root_box->transform()->child(i)->gameObject()->getComponent<rr::Button>();
  }
  static bool shown(rr::Component* c) { return c->gameObject()->activeSelf(); }
  // Opens the chests one after the other and waits until the set is counted (shake, reveal, count-up).
  void openSet(UI_OpenBox_Ctrl* box, std::initializer_list<int> chests) {
    for (int i : chests) {
      chest(box, i)->press();
      engine.runFrames(2);
    }
    // 150 frames, enough for the last chest's reveal and the count-up, so the set's coins are paid
    // when this returns.
    seconds(2.5);
  }
};

TEST_F(OpenBoxTest, WithTheChestBallOwnedEveryChestHoldsCoins) {
  // The prizes are drawn anew at each opening, so several visits are checked instead of one draw.
  for (int visit = 0; visit < 10; ++visit) {
    auto* box = open();
    EXPECT_EQ(box->awardballIndex, UI_OpenBox_Ctrl::kNoBall);
    for (int i = 0; i < 9; ++i) {
      EXPECT_TRUE(UI_OpenBox_Ctrl::IsCoinPrize(box->awardArr[i])) << box->awardArr[i];
      EXPECT_EQ(prizeLabel(box, i)->text(), std::to_string(box->awardArr[i]));
      EXPECT_FALSE(prize(box, i)->find("Icon")->gameObject()->activeSelf());
      // An unopened prize is hidden by a scale of zero; its object may well be active.
      EXPECT_EQ(prize(box, i)->localScale().x, 0) << "a prize shows before its chest opens";
    }
    // Nine closed chests: 100 / 9 = 11.1, shown as 11.
    EXPECT_EQ(box->Text_gaiLv->text(), "每个宝箱的中奖概率都是11%");
    UIMgr::Instance()->RemoveUIView("UI_OpenBox");
    engine.runFrames(1);
  }
}

TEST_F(OpenBoxTest, ExactlyOneChestHoldsTheBallWhileItIsNotOwned) {
  save().ballLockArr = kNoneOwned;
  std::set<int> where;
  for (int visit = 0; visit < 30; ++visit) {
    auto* box = open();
    // These two stop the test on failure, because the index is used on awardArr further down.
    ASSERT_GE(box->awardballIndex, 0);
    ASSERT_LE(box->awardballIndex, 8);
    EXPECT_EQ(box->configIndex, kChestBall);
    where.insert(box->awardballIndex);
    int balls = 0;
    for (int i = 0; i < 9; ++i) {
      bool ball = prize(box, i)->find("Icon")->gameObject()->activeSelf();
      // Exactly one of the two pictures is on in each prize, never both and never neither.
      EXPECT_NE(ball, prize(box, i)->find("Coin")->gameObject()->activeSelf());
      balls += ball ? 1 : 0;
      if (!ball) {
        EXPECT_TRUE(UI_OpenBox_Ctrl::IsCoinPrize(box->awardArr[i]));
      }
    }
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(box->awardArr[box->awardballIndex], 0);
    UIMgr::Instance()->RemoveUIView("UI_OpenBox");
    engine.runFrames(1);
  }
  // With an even draw, 30 visits landing on three chests or fewer has a chance below one in a
  // trillion, so a failure points to a ball that hardly moves.
  EXPECT_GT(where.size(), 3u);
}

TEST_F(OpenBoxTest, TheBallChestUnlocksAtOnceWithoutStoringTheSetsKeys) {
  save().ballLockArr = kNoneOwned;
  save().Coin = 100;
  auto* box = open();
  // Gives storage a known start of 3 keys and 100 coins; the checks below rely on these staying
  // put.
  GameLocalMgr::Instance().SaveToLocal();
  int ball = box->awardballIndex;
  // The next chest, wrapping from 8 to 0. Only one chest holds the ball, so this one has coins.
  int other = (ball + 1) % 9;
  chest(box, other)->press();
  chest(box, ball)->press();
  // No frame runs between the press and this read, so the unlock must have been written within the
  // press itself.
  SaveData kept = stored();
  EXPECT_EQ(kept.ballLockArr, kChestBallOwned);
  EXPECT_EQ(kept.Key, 3) << "keys of a set reach storage with its coins";
  EXPECT_EQ(kept.Coin, 100);
  EXPECT_EQ(kept.ballIndex, 0) << "won, not chosen";
  EXPECT_TRUE(common().isNewProperty);
  // The ball's chest counts as 0 coins, so the running sum is the other chest's amount alone.
  EXPECT_EQ(box->outCoin, box->awardArr[other]);
  // The live record has already spent two keys, 3 - 2 = 1, while storage still says 3.
  EXPECT_EQ(save().Key, 1);
}

TEST_F(OpenBoxTest, ASetIsPaidAfterTheCountUpWithItsKeysInTheSameWrite) {
  save().Coin = 1000;
  // Four keys leave one over, which tells a set's cost of three from a record simply emptied.
  auto* box = open(4);
  GameLocalMgr::Instance().SaveToLocal();
  // Chests 0, 4 and 8 give 20 + 200 + 290 = 510, so 1000 coins become 1510.
  setPrizes(box, {20, 50, 60, 70, 200, 80, 90, 100, 290});
  chest(box, 0)->press();
  chest(box, 4)->press();
  chest(box, 8)->press();
  EXPECT_EQ(save().Key, 1);
  // The wait has to end after the reveal and before the payment, or the stored values below would
  // already be the new ones.
  seconds(1.2);  // revealed; counting
  SaveData during = stored();
  EXPECT_EQ(during.Key, 4);
  EXPECT_EQ(during.Coin, 1000);
  // The prizes of 200 and 290 turn red, the one of 20 does not.
  EXPECT_EQ(prizeLabel(box, 4)->color(), (rr::Color{1, 0, 0, 1}));
  EXPECT_EQ(prizeLabel(box, 8)->color(), (rr::Color{1, 0, 0, 1}));
  EXPECT_NE(prizeLabel(box, 0)->color(), (rr::Color{1, 0, 0, 1}));
  seconds(1.3);
  EXPECT_EQ(save().Coin, 1510);
  SaveData paid = stored();
  EXPECT_EQ(paid.Coin, 1510);
  EXPECT_EQ(paid.Key, 1);
  EXPECT_EQ(box->CoinNum->text(), "1510");
  seconds(1);
  EXPECT_EQ(save().Coin, 1510) << "paid once";
  EXPECT_TRUE(shown(box->Btn_VideoGet.get()));
  EXPECT_TRUE(shown(box->Btn_close.get()));
}

TEST_F(OpenBoxTest, BetweenSetsATapOnlyClicks) {
  // Two of the five keys are left after the set, so the refused tap below is not for want of a
  // key.
  auto* box = open(5);
  openSet(box, {0, 1, 2});
  EXPECT_EQ(save().Key, 2);
  for (int i = 3; i < 9; ++i) EXPECT_FALSE(chest(box, i)->interactable());
  // Calls the handler directly, past the button that is not interactable, to check that the
  // handler refuses by itself.
  box->On_boxItem_Click(5);
  seconds(1.5);
  EXPECT_EQ(save().Key, 2);
  EXPECT_FALSE(box->boxArr[5]);
}

TEST_F(OpenBoxTest, AVideoGivesASecondSetAndThenOnlyCloseRemains) {
  auto* box = open(4);
  openSet(box, {0, 1, 2});
  EXPECT_EQ(save().Key, 1);
  // The recording SDK reports success inside the call, so the three keys are there at once: 1 + 3
  // = 4. They are also stored at once, unlike spent keys, which wait for the coins.
  box->Btn_VideoGet->press();
  EXPECT_EQ(save().Key, 4);
  EXPECT_EQ(stored().Key, 4);
  EXPECT_FALSE(shown(box->Btn_VideoGet.get()));
  EXPECT_FALSE(shown(box->Btn_close.get()));
  for (int i = 3; i < 9; ++i) EXPECT_TRUE(chest(box, i)->interactable());
  openSet(box, {3, 4, 5});
  EXPECT_EQ(save().Key, 1);
  EXPECT_EQ(stored().Key, 1);
  EXPECT_EQ(box->outOpenNum, 6);
  EXPECT_FALSE(shown(box->Btn_VideoGet.get()));
  EXPECT_TRUE(shown(box->Btn_close.get()));
  // One key and three closed chests remain, yet after six openings the handler opens no more.
  box->On_boxItem_Click(6);
  EXPECT_FALSE(box->boxArr[6]);
}

TEST_F(OpenBoxTest, ClosingWhileTheLastSetCountsUpPaysItAtOnce) {
  save().Coin = 500;
  auto* box = open(3);
  openSet(box, {0, 1, 2});
  box->Btn_VideoGet->press();
  // Set only after the first set is paid, so that its drawn prizes are already in `paid` and the
  // second set adds exactly 100 + 200 + 290 = 590.
  setPrizes(box, {10, 10, 10, 100, 200, 290, 10, 10, 10});
  int paid = save().Coin;
  for (int i : {3, 4, 5}) chest(box, i)->press();
  seconds(1.1);  // revealed; the close button shows while the coins count
  ASSERT_TRUE(shown(box->Btn_close.get()));
  // The coins and the stored record are checked before another frame runs, so closing itself must
  // pay the rest of the count-up.
  box->Btn_close->press();
  EXPECT_EQ(save().Coin, paid + 590);
  SaveData kept = stored();
  EXPECT_EQ(kept.Coin, paid + 590);
  EXPECT_EQ(kept.Key, 0);
  engine.runFrames(1);
  EXPECT_TRUE(isOpen("UI_GameWin"));
}

TEST_F(OpenBoxTest, AFailedVideoShowsTheTipAndTheOfferStays) {
  auto* box = open();
  openSet(box, {0, 1, 2});
  sdk->video = RecordingSdk::Video::Fail;
  box->Btn_VideoGet->press();
  // The first set used all three keys and a failed video adds none.
  EXPECT_EQ(save().Key, 0);
  EXPECT_TRUE(shown(box->Btn_VideoGet.get()));
  EXPECT_TRUE(shown(box->Btn_close.get()));
  // The tip is the last child of the chest screen.
  EXPECT_NE(box->transform()->children().back()->gameObject()->getComponent<UI_Tips_Ctrl>(), nullptr);
}

TEST_F(OpenBoxTest, CloseShowsTheWinScreen) {
  auto* box = open();
  openSet(box, {0, 1, 2});
  box->Btn_close->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_OpenBox"));
  EXPECT_TRUE(isOpen("UI_GameWin"));
}

TEST_F(OpenBoxTest, TheOddsLineFollowsTheClosedChestsAndShowsOnlyInChinese) {
  // Indexed by the number of closed chests; entry 0 only fills the place. Halves round up: 100 / 8
  // = 12.5 gives 13, while 100 / 7 = 14.3 gives 14.
  const int percent[] = {0, 100, 50, 33, 25, 20, 17, 14, 13, 11};
  for (int closed = 1; closed <= 9; ++closed)
    EXPECT_EQ(UI_OpenBox_Ctrl::OddsPercent(closed), percent[closed]);
  auto* box = open();
  chest(box, 3)->press();
  EXPECT_EQ(box->Text_gaiLv->text(), "每个宝箱的中奖概率都是13%");
  EXPECT_TRUE(box->Text_gaiLv->gameObject()->activeSelf());
  UIMgr::Instance()->RemoveUIView("UI_OpenBox");
  engine.runFrames(1);
  // Changed while the screen is closed, so the next opening has to pick it up. The value is static
  // and outlives the screen, hence the reset at the end.
  MyGamemanager::language = Language::Englise;
  box = open();
  EXPECT_FALSE(box->Text_gaiLv->gameObject()->activeSelf());
  MyGamemanager::language = Language::Chinese;
}

TEST_F(OpenBoxTest, TheOddsLineFollowsTheLanguageTheGameChose) {
  for (const ChineseOnlyCase& c : kChineseOnlyCases) {
    SCOPED_TRACE(static_cast<int>(c.chosen));
    MyGamemanager::language = c.buildSwitch;
    LocalizationMgr::Instance()->Language(c.chosen);
    auto* box = open();
    EXPECT_EQ(box->Text_gaiLv->gameObject()->activeSelf(), c.shown);
    // The text is filled in even when the line is hidden.
    EXPECT_EQ(box->Text_gaiLv->text(), "每个宝箱的中奖概率都是11%");
    UIMgr::Instance()->RemoveUIView("UI_OpenBox");
    engine.runFrames(1);
  }
  MyGamemanager::language = Language::Chinese;
}

TEST_F(OpenBoxTest, StartUpPlacesTheGameBannerAndTheBoxInterstitialWhenSwitchedOn) {
  sdk->config["isInterstitial_Box"] = true;
  open();
  // Compares the whole list, so an extra call or another order fails too.
  EXPECT_EQ(sdk->calls,
            (std::vector<std::string>{"hideBannerAd", "showBannerAd 4", "showIntersititialAd 0"}));
}

}  // namespace
