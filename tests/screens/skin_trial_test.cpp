// The skin-trial offer over its shipped template and ball table: the drawn ball, the coins-of-price bar
// (full above the price), the icon's bob and turn, buying stored before the scene shows the ball, the
// one-level trial, and the 1000-coin video stored once when granted and shown when the coins land.
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "screens/ui_skin_trial_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;
using TipsEnum = UI_Tips_Ctrl::TipsEnum;

// The lock list leaves row 4 as the one coin-priced ball to offer, which makes the random draw
// predictable for most tests. A test that needs a different offer changes the save before open(),
// because the ball is drawn as the screen opens. Tests that open the offer repeatedly remove it
// and run a frame each time, so every round starts with a new screen.
class SkinTrialTest : public ScreenTest {
 protected:
  SkinTrialTest() {
    // Owned: 0 and every coin-priced ball but Ball_Sunset (row 4, 800 coins).
    save().ballLockArr = "True,True,True,False,False,True,False,True,False,True,False,True,False";
    events.listen(EventName::updateBall);
    events.listen(EventName::updateProperty);
  }
  UI_SkinTrial_Ctrl* open() {
    auto* trial = show<UI_SkinTrial_Ctrl>("UI_SkinTrial");
    engine.runFrames(1);
    return trial;
  }
  std::string bar(UI_SkinTrial_Ctrl* trial) { return trial->TextBar->text(); }
  EventLog events;
};

TEST_F(SkinTrialTest, OffersTheOnlyCoinPricedBallNotOwned) {
  save().Coin = 200;
  // The ball is drawn at random, so one opening would prove little. With a single candidate all
  // five must give row 4.
  for (int i = 0; i < 5; ++i) {
    auto* trial = open();
    EXPECT_EQ(trial->ballIndex, 4);
    EXPECT_EQ(trial->BallIcon->sprite()->name(), "UGUI/UI_Images/Icon_Ball/Ball_Sunset");
    EXPECT_EQ(bar(trial), "200/800");
    UIMgr::Instance()->RemoveUIView("UI_SkinTrial");
    engine.runFrames(1);
  }
}

TEST_F(SkinTrialTest, EveryDrawIsACoinPricedBallNotOwned) {
  // Only row 0 is owned, so the candidates are the seven coin-priced rows listed below. Row 11 is
  // among them, although the shop's next and previous buttons step over it.
  save().ballLockArr = "True,False,False,False,False,False,False,False,False,False,False,False,False";
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    auto* trial = open();
    seen.insert(trial->ballIndex);
    UIMgr::Instance()->RemoveUIView("UI_SkinTrial");
    engine.runFrames(1);
  }
  for (int row : seen)
    EXPECT_TRUE(row == 1 || row == 2 || row == 4 || row == 5 || row == 7 || row == 9 || row == 11) << row;
  // Forty draws from seven candidates give more than three different rows with near certainty, so
  // this catches a draw stuck on a few rows without failing by chance.
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(SkinTrialTest, WithNothingToOfferTheScreenClosesItself) {
  // Row 4 is owned as well now. What is left is 3, 6, 8, 10 and 12, none of them priced in coins.
  save().ballLockArr = "True,True,True,False,True,True,False,True,False,True,False,True,False";
  // The capture must exist before open(), because the message is logged while the screen looks for
  // a ball.
  rr::log::Capture log;
  open();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_SkinTrial"));
  EXPECT_TRUE(log.contains("nothing to offer"));
}

// The bar's goal is coins divided by price: 200 of 800 gives 0.25, while 2400 of 800 would give 3
// and is held at 1.
TEST_F(SkinTrialTest, TheBarFillsToCoinsOverPriceAndIsFullAbove) {
  struct Case {
    int coins;
    float value;
  } cases[] = {{0, 0}, {200, 0.25f}, {800, 1}, {2400, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    save().Coin = c.coins;
    auto* trial = open();
    // The bar climbs over time. After 0.25 s it may not have passed its goal, and after 0.55 s in
    // all it must have reached it.
    seconds(0.25);
    EXPECT_LE(trial->Slider_progress->value(), c.value);
    seconds(0.3);
    EXPECT_NEAR(trial->Slider_progress->value(), c.value, 1e-4f);
    rr::RectTransform* fill = trial->Slider_progress->fillRect();
    rr::RectTransform* area = dynamic_cast<rr::RectTransform*>(fill->parent());
    // The fill is measured as well as the value: its width is the same share of its area, while
    // its height stays that of the area.
    EXPECT_NEAR(fill->rect().width, area->rect().width * c.value, 0.5f);
    EXPECT_NEAR(fill->rect().height, area->rect().height, 0.5f);
    UIMgr::Instance()->RemoveUIView("UI_SkinTrial");
    engine.runFrames(1);
  }
  // A price of 0 counts as a full bar, so nothing is divided by zero.
  EXPECT_EQ(UI_SkinTrial_Ctrl::SliderValue(5, 0), 1);
}

TEST_F(SkinTrialTest, TheIconBobsAndTurns) {
  auto* trial = open();
  rr::Transform* icon = trial->BallIcon->transform();
  const float startY = 0;  // where the template puts it
  float startZ = icon->localEulerAngles().z;
  float highest = startY;
  // At 60 frames a second, 120 frames are the two seconds of the upward half of the bob. The next
  // 120 cover the half below rest.
  for (int i = 0; i < 120; ++i) {
    engine.runFrames(1);
    highest = std::max(highest, icon->localPosition().y);
  }
  EXPECT_GT(highest, startY + 10);                  // up to 30 units during the first two seconds
  EXPECT_NEAR(icon->localPosition().y, startY, 3);  // back at rest after the first bob
  float lowest = startY;
  for (int i = 0; i < 120; ++i) {
    engine.runFrames(1);
    lowest = std::min(lowest, icon->localPosition().y);
  }
  EXPECT_LT(lowest, startY - 10);
  // Angles come back within one turn, so the difference can be negative and is brought up by 360.
  // The two loops run 240 frames at one degree each, and the tolerance leaves room for one frame
  // more or less.
  float turned = icon->localEulerAngles().z - startZ;
  while (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 241 % 360, 1.5f);  // one degree a frame
}

TEST_F(SkinTrialTest, BuyingStoresTheBallThenShowsIt) {
  save().Coin = 800;
  auto* trial = open();
  // The scene is told last: by the time it hears the event, everything is stored.
  struct Probe {
    // Given from outside because a local struct cannot reach the fixture's stored() by itself.
    std::function<SaveData()> read;
    std::optional<SaveData> atEvent;
    // Copies what is on disk at the moment the event arrives. The optional stays empty if the
    // event never comes, which the ASSERT below catches.
    void heard(const std::string&, const EventData&) { atEvent = read(); }
  } probe;
  probe.read = [this] { return stored(); };
  EventMgr::Instance()->AddListener(EventName::updateBall, event_handler(&probe, &Probe::heard));
  trial->Btn_purchaseSkin->press();
  // The probe lives in this test body, so its handler is taken off before it goes out of scope.
  // The same object and method pair identifies the listener to remove.
  EventMgr::Instance()->RemoveListener(EventName::updateBall, event_handler(&probe, &Probe::heard));
  ASSERT_TRUE(probe.atEvent);
  EXPECT_EQ(probe.atEvent->Coin, 0);
  EXPECT_EQ(probe.atEvent->ballIndex, 4);
  EXPECT_EQ(probe.atEvent->ballLockArr,
            "True,True,True,False,True,True,False,True,False,True,False,True,False");
  // One event each, the ball first and then the changed balance.
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateBall 4", "updateProperty"}));
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_SkinTrial"));
}

TEST_F(SkinTrialTest, OneCoinShortShowsTheTipAndChangesNothing) {
  save().Coin = 799;
  auto* trial = open();
  std::string before = GameLocalMgr::Instance().SerializeObjectSaveData();
  trial->Btn_purchaseSkin->press();
  EXPECT_EQ(GameLocalMgr::Instance().SerializeObjectSaveData(), before);
  EXPECT_TRUE(events.events.empty());
  // A tip is added under the offer as its last child, so the newest one is found at the back.
  UI_Tips_Ctrl* tip = trial->transform()->children().back()->gameObject()->getComponent<UI_Tips_Ctrl>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->curType, TipsEnum::noCoin);
  // A refused purchase leaves the offer open, while a successful one closes it.
  EXPECT_TRUE(isOpen("UI_SkinTrial"));
}

TEST_F(SkinTrialTest, ATrialVideoPutsTheBallOnForTheNextLevel) {
  auto* trial = open();
  trial->Btn_skinTrial->press();
  EXPECT_TRUE(common().isSkinTrial);
  EXPECT_EQ(common().curSkinTrialIndex, 4);
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateBall 4"}));
  EXPECT_EQ(save().ballIndex, 0);  // the own ball stays the saved one
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_SkinTrial"));

  sdk->video = RecordingSdk::Video::Fail;
  // The successful trial above left the flag set, so it is cleared before checking that a failed
  // video does not set it.
  common().isSkinTrial = false;
  events.events.clear();
  trial = open();
  trial->Btn_skinTrial->press();
  EXPECT_FALSE(common().isSkinTrial);
  EXPECT_TRUE(events.events.empty());
  EXPECT_TRUE(isOpen("UI_SkinTrial"));
}

TEST_F(SkinTrialTest, TheCoinVideoIsStoredAtOnceAndShownWhenTheCoinsLand) {
  save().Coin = 200;
  auto* trial = open();
  // Lets the bar finish its opening climb, so what moves afterwards comes from the granted coins.
  seconds(0.6);
  trial->Btn_addCoin->press();
  // Stored when granted; the bar still shows the old balance and counts up while the coins fly.
  EXPECT_EQ(save().Coin, 1200);
  EXPECT_EQ(stored().Coin, 1200);
  EXPECT_EQ(bar(trial), "200/800");
  seconds(1.3);
  // While the coins fly the label shows a balance between old and new. Only the first number
  // counts up, and the price after the slash stays.
  std::string during = bar(trial);
  EXPECT_NE(during, "200/800");
  EXPECT_NE(during, "1200/800");
  EXPECT_NE(during.find("/800"), std::string::npos);
  EXPECT_EQ(events.count("updateProperty"), 0);
  seconds(1.2);
  EXPECT_EQ(bar(trial), "1200/800");
  // The event waits for the coins to land 2.5 s after the press at the latest, although the save
  // has held 1200 since the press.
  EXPECT_EQ(events.count("updateProperty"), 1);
  seconds(1);
  EXPECT_NEAR(trial->Slider_progress->value(), 1, 1e-4f);
  // Runs well past the landing to show that neither the coins nor the event come a second time.
  seconds(3);
  EXPECT_EQ(save().Coin, 1200);
  EXPECT_EQ(events.count("updateProperty"), 1);
}

TEST_F(SkinTrialTest, CoinsGrantedAfterTheOfferClosedAreStillStored) {
  save().Coin = 50;
  auto* trial = open();
  sdk->video = RecordingSdk::Video::Hold;
  trial->Btn_addCoin->press();
  // The offer is closed while its video is still held, so the reward arrives when its screen is
  // gone. It is still stored, as 50 + 1000 = 1050.
  trial->Btn_close->press();
  engine.runFrames(1);
  sdk->heldSuccess();
  EXPECT_EQ(stored().Coin, 1050);
  EXPECT_EQ(events.count("updateProperty"), 1);
}

}  // namespace
