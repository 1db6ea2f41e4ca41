// The shop over its shipped template and tables (13 balls, 7 skies): buying at the exact price and
// refusing one coin short, the row-11 step-over, the captions by unlock type, select, video unlocks,
// putting the saved items back on leaving, the ads, and the weak Instance the coin top-up uses.
#include <gtest/gtest.h>

#include "screens/shop_browsing.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_shop_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;
using TipsEnum = UI_Tips_Ctrl::TipsEnum;

// A lock list is saved as one True or False word per table row, joined by commas, so position is
// the row number. These starting lists own row 0 alone, which is why a purchase shows up in the
// tests as a single later word turned to True.
constexpr const char* kBallsLocked =
    "True,False,False,False,False,False,False,False,False,False,False,False,False";
constexpr const char* kSkiesLocked = "True,False,False,False,False,False,False";

// The constructor prepares the save before a screen exists, so a test that needs other coins,
// locks or indexes sets them before calling open(). Listening starts here too, so the events sent
// while the shop opens are already in the log. Tests that care only about later events clear the
// log after open().
class ShopTest : public ScreenTest {
 protected:
  ShopTest() {
    // The table is loaded for English before a test runs, because localized() reads the expected
    // picture names out of that same table.
    LocalizationMgr::Instance()->Language(LanguageType::English);
    LocalizationMgr::Instance()->LoadCSV();
    save().ballLockArr = kBallsLocked;
    save().skyBoxLockArr = kSkiesLocked;
    events.listen(EventName::updateBall);
    events.listen(EventName::updateSkyBox);
  }
  // Runs one frame before handing the shop back, so the tests look at a screen that has been
  // through a frame rather than one just created.
  UI_Shop_Ctrl* open() {
    auto* shop = show<UI_Shop_Ctrl>("UI_Shop");
    engine.runFrames(1);
    return shop;
  }
  // Presses next (or previous) until the ball tab shows `row`.
  void browseTo(UI_Shop_Ctrl* shop, int row) {
    // The limit of 20 presses ends the search when a row is never reached, such as ball row 11.
    // The other 12 ball rows make one full round in 12 presses, so 20 is enough. The ASSERT leaves
    // this helper only, so a calling test still runs on after a miss.
    for (int i = 0; i < 20 && shop->ballIndex != row; ++i) shop->Btn_next->press();
    ASSERT_EQ(shop->ballIndex, row);
  }
  static bool shown(rr::Component* c) { return c->gameObject()->activeSelf(); }
  static std::string spriteOf(rr::GameObject* go) {
    auto& sprite = go->getComponent<rr::UiImage>()->sprite();
    return sprite ? sprite->name() : "<none>";
  }
  // Builds the expected sprite name from the image folder and the table's value for the key, so
  // the checks follow the language that is loaded and hold no file names.
  static std::string localized(const std::string& key) {
    return std::string(LocalizationMgr::kImageFolder) +
           LocalizationMgr::Instance()->GetValueByKey(key).value();
  }
  // The tips under the shop, oldest first.
  std::vector<UI_Tips_Ctrl*> tips(UI_Shop_Ctrl* shop) {
    // Looks at direct children only and keeps their order under the shop. Children without a tips
    // controller are left out.
    std::vector<UI_Tips_Ctrl*> out;
    for (rr::Transform* child : shop->transform()->children())
      if (auto* tip = child->gameObject()->getComponent<UI_Tips_Ctrl>()) out.push_back(tip);
    return out;
  }
  std::string selectImage(UI_Shop_Ctrl* shop) {
    return spriteOf(shop->Btn_select->transform()->find("Image")->gameObject());
  }
  EventLog events;
};

TEST_F(ShopTest, OpensOnTheBallsTabWithTheSavedItemsAndItsAds) {
  save().ballIndex = 0;
  common().isNewProperty = true;
  // Set before open(), because the interstitial is the first call expected while the shop opens.
  sdk->config["isInterstitial_Shop"] = true;
  auto* shop = open();
  EXPECT_FALSE(common().isNewProperty);
  EXPECT_TRUE(shop->isBall);
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateBall value_OpenBall"}));
  EXPECT_EQ(spriteOf(shop->Btn_ball->gameObject()), UI_Shop_Ctrl::kSelectOn);
  EXPECT_EQ(spriteOf(shop->Btn_skyBox->gameObject()), UI_Shop_Ctrl::kSelectOff);
  // Comparing the whole list fixes the order and the number of calls: the banner is hidden before
  // banner 3 is shown, and the custom ads come last.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"showIntersititialAd 0", "hideBannerAd", "showBannerAd 3",
                                                  "showCustomAd 7", "showCustomAd 8", "showCustomAd 9"}));
  // The saved ball is owned and in use.
  EXPECT_TRUE(shown(shop->Btn_select.get()));
  EXPECT_FALSE(shop->Btn_select->interactable());
  EXPECT_EQ(selectImage(shop), localized("Shop/Btn_selectOn/Image"));
  EXPECT_TRUE(shop->viewObject("Root_isGet/YesGetTips")->activeSelf());
  EXPECT_FALSE(shop->viewObject("Root_isGet/NoGetTips")->activeSelf());
  // Emptied here so that the next comparison holds just the calls made on leaving.
  sdk->calls.clear();
  UIMgr::Instance()->RemoveUIView("UI_Shop");
  engine.runFrames(1);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hideCustomAd 7", "hideCustomAd 8", "hideCustomAd 9"}));
  // The shop's banner listener has to go with the screen. An entry left under updateBanner would
  // keep a handler for a shop that is no longer there.
  EXPECT_EQ(EventMgr::Instance()->dic().count(EventName::updateBanner), 0u);
}

TEST_F(ShopTest, BuyingAt300WithExactly300CoinsStoresEverythingInOneRecord) {
  // The boundary case: 300 coins against a price of 300 must pass and leave 0. The test below
  // takes the other side with 299.
  save().Coin = 300;
  auto* shop = open();
  browseTo(shop, 1);  // Ball_Ruby, 300 coins
  ASSERT_TRUE(shown(shop->Btn_coinGet.get()));
  EXPECT_EQ(textOf(shop->Btn_coinGet->transform()->find("price")->gameObject()), "300");
  shop->Btn_coinGet->press();
  // Read back once, straight after the press, so the coins, the chosen ball and the lock list must
  // all have been written by then.
  SaveData onDisk = stored();
  EXPECT_EQ(onDisk.Coin, 0);
  EXPECT_EQ(onDisk.ballIndex, 1);
  EXPECT_EQ(onDisk.ballLockArr,
            "True,True,False,False,False,False,False,False,False,False,False,False,False");
  EXPECT_EQ(save().Coin, 0);
  EXPECT_EQ(textOf(shop->CoinNum->gameObject()), "0");
  EXPECT_FALSE(shown(shop->Btn_coinGet.get()));
  EXPECT_TRUE(shown(shop->Btn_select.get()));
  EXPECT_FALSE(shop->Btn_select->interactable());
  EXPECT_EQ(selectImage(shop), localized("Shop/Btn_selectOn/Image"));
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(tips(shop).size(), 1u);
  EXPECT_EQ(tips(shop)[0]->curType, TipsEnum::yesGet);
}

TEST_F(ShopTest, OneCoinShortShowsTheTipAndChangesNothing) {
  save().Coin = 299;
  // Written to disk first because a refused purchase need not save anything. The stored() checks
  // below then read this balance and lock list.
  GameLocalMgr::Instance().SaveToLocal();
  auto* shop = open();
  browseTo(shop, 1);
  // Taken after browsing and just before the press, so the comparison judges the purchase attempt
  // alone.
  std::string before = GameLocalMgr::Instance().SerializeObjectSaveData();
  shop->Btn_coinGet->press();
  EXPECT_EQ(GameLocalMgr::Instance().SerializeObjectSaveData(), before);
  EXPECT_EQ(stored().Coin, 299);
  EXPECT_EQ(stored().ballLockArr, kBallsLocked);
  EXPECT_TRUE(shown(shop->Btn_coinGet.get()));
  EXPECT_FALSE(shop->ballLockList[1]);
  ASSERT_EQ(tips(shop).size(), 1u);
  EXPECT_EQ(tips(shop)[0]->curType, TipsEnum::noCoin);
}

// With 13 ball rows, next from 10 passes 11 and gives 12, next from 12 wraps to 0, and previous
// from 12 gives 10. Standing on 11 itself, both directions still lead to its neighbours. With 12
// rows, next from 10 has nothing after 11 and wraps to 0. The sky cases use 11 like any other row,
// and a single row stays on itself.
TEST(ShopBrowsing, RowElevenIsSteppedOverOnTheBallsTabOnly) {
  struct Case {
    int rows;
    bool balls;
    int from, next, last;
  } cases[] = {
      {13, true, 10, 12, 9},  {13, true, 12, 0, 10},  {13, true, 0, 1, 12}, {13, true, 11, 12, 10},
      {12, true, 10, 0, 9},   {12, true, 0, 1, 11},   {7, false, 6, 0, 5},  {7, false, 0, 1, 6},
      {13, false, 10, 11, 9}, {13, false, 12, 0, 11}, {1, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopNextIndex(c.from, c.rows, c.balls), c.next) << c.rows << " rows, from " << c.from;
    EXPECT_EQ(ShopLastIndex(c.from, c.rows, c.balls), c.last) << c.rows << " rows, from " << c.from;
  }
}

TEST_F(ShopTest, BrowsingPreviewsEachItemOnTheScene) {
  auto* shop = open();
  events.events.clear();
  // Thirteen rows without row 11 leave 12 stops, so 12 presses make one full round and end on row
  // 0 again.
  for (int i = 0; i < 12; ++i) shop->Btn_next->press();
  EXPECT_EQ(events.events,
            (std::vector<std::string>{"updateBall 1", "updateBall 2", "updateBall 3", "updateBall 4",
                                      "updateBall 5", "updateBall 6", "updateBall 7", "updateBall 8",
                                      "updateBall 9", "updateBall 10", "updateBall 12", "updateBall 0"}));
  events.events.clear();
  // From row 0 the first press wraps back to 12 and the second passes over 11 to reach 10.
  shop->Btn_last->press();
  shop->Btn_last->press();
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateBall 12", "updateBall 10"}));
  events.events.clear();
  // Opening the tab sends its own event first. Previous from sky 0 then wraps to 6, the last of
  // seven rows, and next wraps forward to 0.
  shop->Btn_skyBox->press();
  shop->Btn_last->press();
  shop->Btn_next->press();
  EXPECT_EQ(events.events,
            (std::vector<std::string>{"updateSkyBox value_OpenSky", "updateSkyBox 6", "updateSkyBox 0"}));
  EXPECT_EQ(shop->ballIndex, 10);  // each tab keeps its own place
  EXPECT_EQ(spriteOf(shop->Btn_skyBox->gameObject()), UI_Shop_Ctrl::kSelectOn);
  shop->Btn_skyBox->press();  // the open tab again: nothing
  // The log was last cleared before the first press on the sky tab, so a count of 1 means the
  // second press sent nothing.
  EXPECT_EQ(events.count("updateSkyBox value_OpenSky"), 1);
}

TEST_F(ShopTest, LockedItemsShowHowTheyAreUnlocked) {
  auto* shop = open();
  struct Case {
    bool balls;
    int row;
    const char* shows;  // "coin", "video" or the caption's key
  } cases[] = {{true, 2, "coin"},
               {true, 3, "video"},
               {true, 8, "Shop/Text_turntable"},
               {true, 12, "Shop/Text_turntable_Box"},
               {false, 1, "coin"},
               {false, 2, "video"},
               {false, 4, "Shop/Text_turntable"}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.balls ? "ball " : "sky ") + std::to_string(c.row));
    (c.balls ? shop->Btn_ball : shop->Btn_skyBox)->press();
    (c.balls ? shop->ballIndex : shop->skyBoxIndex) = c.row;
    // The row is put in place by hand and the display refreshed directly, so each case reaches its
    // row without stepping through the others.
    shop->updateCurMessage(c.row);
    std::string shows = c.shows;
    // The ways of unlocking exclude each other: a row shows the coin button, the video button or
    // the caption, and the select button stays hidden because none of these rows is owned.
    EXPECT_EQ(shown(shop->Btn_coinGet.get()), shows == "coin");
    EXPECT_EQ(shown(shop->Btn_videoGet.get()), shows == "video");
    EXPECT_FALSE(shown(shop->Btn_select.get()));
    EXPECT_TRUE(shop->viewObject("Root_isGet/NoGetTips")->activeSelf());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. "coin" and "video" fail it, while the caption keys pass.
    bool caption = shows.rfind("Shop/", 0) == 0;
    EXPECT_EQ(shown(shop->Text_turntable.get()), caption);
    if (caption) {
      EXPECT_EQ(spriteOf(shop->Text_turntable->gameObject()), localized(shows));
    }
  }
  // A sky found in a chest: its own row's type decides, not the ball row of the same number.
  auto sky = GameConfigDataBase::GetConfigDatas<skys>()[5];
  // The table row is changed in place, so its type is kept and put back as soon as the message has
  // been updated. The sky tab is still open from the last case, so the refresh reads the sky row.
  int was = sky->unlock_type;
  sky->unlock_type = 3;
  shop->skyBoxIndex = 5;
  shop->updateCurMessage(5);
  sky->unlock_type = was;
  EXPECT_EQ(spriteOf(shop->Text_turntable->gameObject()), localized("Shop/Text_turntable_Box"));
}

TEST_F(ShopTest, SelectingAnOwnedItemSavesItAndEndsAPendingTrial) {
  // Row 2 is owned but not the one in use. That is the state in which the select button can be
  // pressed, unlike the ball in use, whose button is shown but disabled.
  save().ballLockArr = "True,False,True,False,False,False,False,False,False,False,False,False,False";
  common().isSkinTrial = true;
  auto* shop = open();
  browseTo(shop, 2);
  EXPECT_TRUE(shop->Btn_select->interactable());
  EXPECT_EQ(selectImage(shop), localized("Shop/Btn_selectOff/Image"));
  shop->Btn_select->press();
  // Selecting writes the choice to disk at once, and the button turns into its disabled form
  // without the shop being reopened.
  EXPECT_EQ(stored().ballIndex, 2);
  EXPECT_FALSE(common().isSkinTrial);
  EXPECT_FALSE(shop->Btn_select->interactable());
  EXPECT_EQ(selectImage(shop), localized("Shop/Btn_selectOn/Image"));
}

TEST_F(ShopTest, LeavingPutsTheSavedBallAndSkyBack) {
  save().ballIndex = 0;
  save().skyboxIndex = 0;
  auto* shop = open();
  // Both tabs are moved off their saved rows, the balls to 4 and the skies to 1, so leaving has
  // something to put back on each.
  browseTo(shop, 4);
  shop->Btn_skyBox->press();
  shop->Btn_next->press();
  events.events.clear();
  shop->Btn_return->press();
  // For each kind the saved row is shown again before its close message goes out, and the balls
  // come before the skies.
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateBall 0", "updateBall value_CloseBall",
                                                     "updateSkyBox 0", "updateSkyBox value_CloseSky"}));
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_Shop"));
  EXPECT_TRUE(isOpen("UI_Main"));
  EXPECT_EQ(save().ballIndex, 0);
}

TEST_F(ShopTest, LeavingWithoutBrowsingOnlyTurnsTheCameraBack) {
  save().ballIndex = 0;
  auto* shop = open();
  events.events.clear();
  shop->Btn_return->press();
  // Nothing was previewed, so the saved ball and sky are still on show. No "updateBall 0" or
  // "updateSkyBox 0" is sent, and only the close messages remain.
  EXPECT_EQ(events.events,
            (std::vector<std::string>{"updateBall value_CloseBall", "updateSkyBox value_CloseSky"}));
}

TEST_F(ShopTest, AVideoUnlocksTheItemShownWhenItWasAskedFor) {
  auto* shop = open();
  browseTo(shop, 3);  // Ball_Lime, video
  // Hold keeps the success callback back until heldSuccess() is called, which lets the test move
  // to another row in between.
  sdk->video = RecordingSdk::Video::Hold;
  shop->Btn_videoGet->press();
  shop->Btn_next->press();  // the player looks on while the video runs
  sdk->heldSuccess();
  // The shop shows row 4 by now, yet row 3 is unlocked and chosen. The row has to be remembered
  // when the video is asked for, not read when it ends.
  EXPECT_EQ(stored().ballLockArr,
            "True,False,False,True,False,False,False,False,False,False,False,False,False");
  EXPECT_EQ(stored().ballIndex, 3);
  EXPECT_TRUE(shop->ballLockList[3]);
  EXPECT_EQ(stored().Coin, 0);
  // Failure: the failure tip, nothing else.
  shop->Btn_skyBox->press();
  shop->Btn_next->press();
  shop->Btn_next->press();  // Sky_Night, video
  sdk->video = RecordingSdk::Video::Fail;
  // Taken just before the failing video, so the unlock of row 3 above is already part of it.
  std::string before = GameLocalMgr::Instance().SerializeObjectSaveData();
  shop->Btn_videoGet->press();
  EXPECT_EQ(GameLocalMgr::Instance().SerializeObjectSaveData(), before);
  // One tip in all also means that the successful video before it left none under the shop.
  ASSERT_EQ(tips(shop).size(), 1u);
  EXPECT_EQ(tips(shop)[0]->curType, TipsEnum::textTips);
}

TEST_F(ShopTest, AVideoThatEndsAfterLeavingStillUnlocksButKeepsTheChoice) {
  auto* shop = open();
  browseTo(shop, 6);  // Ball_Galaxy, video
  sdk->video = RecordingSdk::Video::Hold;
  shop->Btn_videoGet->press();
  shop->Btn_return->press();
  // The frame lets the closed shop go before the callback runs, so the grant has to work without
  // the screen that asked for it.
  engine.runFrames(1);
  sdk->heldSuccess();
  EXPECT_EQ(stored().ballLockArr,
            "True,False,False,False,False,False,True,False,False,False,False,False,False");
  // With the shop still open the granted ball was also chosen. Here it is owned but the saved
  // choice stays at 0, so a late video does not change the ball behind the player's back.
  EXPECT_EQ(stored().ballIndex, 0);
}

TEST_F(ShopTest, TheInstanceIsAbsentOnceTheShopIsGone) {
  save().Coin = 40;
  auto* shop = open();
  EXPECT_EQ(UI_Shop_Ctrl::OpenShop(), shop);
  auto* topUp = show<UI_AddCoin_Ctrl>("UI_AddCoin");
  engine.runFrames(1);
  // The balance is changed directly in the save, so the shop's label can only follow through the
  // top-up's updateProperty().
  save().Coin = 540;
  topUp->updateProperty();
  EXPECT_EQ(textOf(shop->CoinNum->gameObject()), "540");
  UIMgr::Instance()->RemoveUIView("UI_Shop");
  // OpenShop() must give nothing as soon as removal starts, even before a frame has passed.
  // Otherwise the top-up could reach a shop that is on its way out.
  EXPECT_EQ(UI_Shop_Ctrl::OpenShop(), nullptr);  // going, already absent
  engine.runFrames(1);
  EXPECT_EQ(UI_Shop_Ctrl::OpenShop(), nullptr);
  EXPECT_FALSE(UI_Shop_Ctrl::Instance);
  topUp->updateProperty();  // nothing to refresh, nothing touched
  // The top-up still refreshes its own label when there is no shop to tell.
  EXPECT_EQ(textOf(topUp->CoinNum->gameObject()), "540");
}

}  // namespace
