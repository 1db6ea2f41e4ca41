// Flying coins, tips and the coin top-up over their shipped templates.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_coin_tween_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;
using TipsEnum = UI_Tips_Ctrl::TipsEnum;

class CoinRewardsTest : public ScreenTest {};

TEST_F(CoinRewardsTest, CoinFlightReportsEachPhaseOnceAndRemovesItself) {
  auto* coins = show<UI_CoinTween_Ctrl>("UI_CoinTween");
  coins->awake();  // as payers do: bind again, count from zero
  ASSERT_EQ(coins->childCount, 10);
  int scattered = 0, arrived = 0;
  double scatteredAt = -1;
  coins->coinTweenStart(
      {0, 0}, {-400, 800}, [&] { ++arrived; },
      [&] {
        ++scattered;
        scatteredAt = rr::Time::timeAsDouble();
        EXPECT_TRUE(soundPlayed(SoundName::addCoin));  // the flight has started
      });
  seconds(0.45);
  EXPECT_EQ(scattered, 0);
  seconds(0.6);
  EXPECT_EQ(scattered, 1);
  EXPECT_EQ(arrived, 0);
  EXPECT_GE(scatteredAt, 0.5);
  seconds(1.1);
  EXPECT_EQ(scattered, 1);
  EXPECT_EQ(arrived, 1);
  // Removal takes effect with a frame, so one is run before the screen is looked up.
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_CoinTween"));
  EXPECT_EQ(rr::GameObject::find("UI_CoinTween"), nullptr);
}

TEST_F(CoinRewardsTest, StoppedCoinsNeverComplete) {
  auto* coins = show<UI_CoinTween_Ctrl>("UI_CoinTween");
  int calls = 0;
  coins->coinTweenStart(
      {0, 0}, {100, 100}, [&] { ++calls; }, [&] { ++calls; });
  seconds(0.2);
  // Kills the tweens without completing them. Neither callback may run, and the screen stays open,
  // since it goes away only at the end of a flight.
  rr::tween::killAll(false);
  seconds(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(isOpen("UI_CoinTween"));
}

// What a tip of one kind should do: how far its picture climbs and how many seconds it lives.
struct TipCase {
  int kind;
  float riseTo;  // NaN: no motion
  double lifetime;
};

TEST_F(CoinRewardsTest, TipsMoveByKindAndDestroyThemselves) {
  const TipCase cases[] = {{0, 500, 1}, {1, 500, 1}, {2, 500, 1},  {3, 150, 1},
                           {4, 150, 1}, {9, 150, 1}, {5, NAN, 1.5}};
  for (const TipCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", nullptr));
    ASSERT_NE(tip, nullptr);
    // The kind is set after the tip has been created but before the next frame, which is when the
    // tip acts on it.
    tip->curType = static_cast<TipsEnum>(c.kind);
    // Becomes null when the tip is destroyed. The raw pointer dangles from then on, so only this
    // may be tested after the lifetime has run out.
    rr::Ref<UI_Tips_Ctrl> alive = tip;
    rr::Transform* img = tip->TipsImg->transform();
    // The tip is sampled 0.1 s either side of its end: a tip of 1 s must exist at 0.9 s and be
    // gone at 1.1 s.
    seconds(c.lifetime - 0.1);
    ASSERT_TRUE(alive);
    bool text = c.kind == 5;
    EXPECT_EQ(tip->TipsText->gameObject()->activeSelf(), text);
    EXPECT_EQ(tip->TipsImg->gameObject()->activeSelf(), !text);
    if (!text) {
      // Shortly before its end the picture has passed 80% of its rise without reaching the top:
      // between 400 and 500 for a rise of 500, between 120 and 150 for one of 150.
      EXPECT_GT(img->localPosition().y, 0.8f * c.riseTo);
      EXPECT_LT(img->localPosition().y, c.riseTo);
    } else {
      EXPECT_EQ(img->localPosition().y, 0);
    }
    seconds(0.2);
    EXPECT_FALSE(alive);
  }
}

TEST_F(CoinRewardsTest, ATipIsNeverDrawnBeforeItsPictureIsSet) {
  LocalizationMgr::Instance()->LoadCSV();
  for (int kind : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", nullptr));
    ASSERT_NE(tip, nullptr);
    tip->curType = static_cast<TipsEnum>(kind);
    rr::Ref<UI_Tips_Ctrl> alive = tip;
    int drawn = 0;
    // The frame it was opened in is drawn too: nothing of it may show yet.
    EXPECT_FALSE(tip->TipsImg->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tip->TipsText->gameObject()->activeInHierarchy());
    // `alive` is tested before each use of `tip`, which dies inside this loop. The limit of 120
    // frames ends the loop even if a tip never destroys itself.
    for (int frame = 0; alive && frame < 120; ++frame) {
      // An active, enabled picture counts as drawn, so from its first visible frame it must
      // already have a sprite.
      if (tip->TipsImg->gameObject()->activeInHierarchy() && tip->TipsImg->enabled()) {
        EXPECT_NE(tip->TipsImg->sprite(), nullptr) << "frame " << frame;
        ++drawn;
      }
      engine.runFrames(1);
    }
    // Keeps the sprite check from passing on nothing: kinds 0 to 4 must have shown their picture
    // at some time, while kind 5 is text and must never show it.
    EXPECT_EQ(drawn > 0, kind != 5) << "drawn for " << drawn << " frames";
  }
}

TEST_F(CoinRewardsTest, PickUpTipsRiseBesideTheCourseBelowTheHudAndNeverOverlap) {
  struct Box {
    float left, right, bottom, top;
  };
  // The picture's box in the canvas: the root's place and scale, the picture's rise inside it.
  auto boxOf = [](UI_Tips_Ctrl* tip) {
    auto* root = dynamic_cast<rr::RectTransform*>(tip->transform());
    float k = root->localScale().x;
    rr::Vector2 at = root->anchoredPosition();
    float y = at.y + k * tip->TipsImg->transform()->localPosition().y;
    return Box{at.x - k * 320, at.x + k * 320, y - k * 75, y + k * 75};
  };
  std::vector<rr::Ref<UI_Tips_Ctrl>> tips;
  int checkedFrames = 0;
  // A row of coins, then a key and a spare ball, quicker than a tip lives.
  const int kinds[] = {1, 1, 1, 1, 0, 2, 1};
  for (int step = 0; step < 150; ++step) {
    // Opens one tip every sixth frame, at steps 0, 6 and so on up to 36, taking the kinds in
    // order.
    if (step % 6 == 0 && step / 6 < 7) {
      auto* tip = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", nullptr));
      tip->curType = static_cast<TipsEnum>(kinds[step / 6]);
      tips.emplace_back(tip);
    }
    engine.runFrames(1);
    std::vector<Box> shown;
    // Tips already destroyed, and tips whose picture is not active yet, take up no room.
    for (auto& t : tips)
      if (t && t->TipsImg->gameObject()->activeInHierarchy()) shown.push_back(boxOf(t.get()));
    for (size_t i = 0; i < shown.size(); ++i) {
      // With the right limit of 540 this leaves 420 units, so a box of 640 units fits only at a
      // scale of about 0.65 or less.
      EXPECT_GE(shown[i].left, 120) << "over the course line, frame " << step;
      EXPECT_LE(shown[i].right, 540) << "off the screen, frame " << step;
      EXPECT_LE(shown[i].top, 600) << "into the HUD, frame " << step;
      EXPECT_GE(shown[i].bottom, -960) << "off the screen, frame " << step;
      // Compares each pair once. Since the boxes share the same strip, they must be apart
      // vertically; edges that just touch are allowed.
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_TRUE(shown[i].top <= shown[j].bottom || shown[j].top <= shown[i].bottom)
            << "tips " << i << " and " << j << " overlap at frame " << step;
    }
    // Adds one for a frame with at least two boxes. Without the minimum below, the overlap check
    // could pass by never having a pair to compare.
    checkedFrames += shown.size() > 1;
  }
  EXPECT_GT(checkedFrames, 30);
  // The last tip opens at step 36, which leaves it more than 110 frames to finish.
  for (auto& t : tips) EXPECT_FALSE(t) << "a tip outlived its rise";
}

TEST_F(CoinRewardsTest, TipsStayWhenAllScreensAreRemoved) {
  UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
  UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
  UIMgr::Instance()->RemoveAllViews();
  engine.runFrames(1);
  int tips = 0;
  // The comparison adds 1 for each canvas child with the name of a tip.
  for (rr::Transform* child : UIMgr::Instance()->canvas->transform()->children())
    tips += child->gameObject()->name() == "UI_Tips";
  EXPECT_EQ(tips, 2);
}

TEST_F(CoinRewardsTest, VideoFailTipSaysSoInTheGameLanguage) {
  for (auto [language, expected] :
       {std::pair{Language::Chinese, "视频广告奖励失败"}, {Language::Englise, "VedioRewardFail"}}) {
    // The language is static and outlives this fixture, so it is put back after the loop for the
    // tests that follow.
    MyGamemanager::language = language;
    MyGamemanager::ShowVedioRewardFailTip(nullptr);
    // With no parent given the tip lands on the canvas, and as the newest child it is the last. No
    // frame is run before the checks, so the call itself must have set kind and text.
    rr::GameObject* tip = UIMgr::Instance()->canvas->transform()->children().back()->gameObject();
    auto* ctrl = tip->getComponent<UI_Tips_Ctrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->curType, TipsEnum::textTips);
    EXPECT_EQ(ctrl->TipsText->text(), expected);
  }
  MyGamemanager::language = Language::Chinese;
}

class AddCoinTest : public ScreenTest {
 protected:
  UI_AddCoin_Ctrl* open() {
    auto* screen = show<UI_AddCoin_Ctrl>("UI_AddCoin");
    // Lets the screen's start-up run, so a test sees its texts and ad calls in place.
    engine.runFrames(1);
    return screen;
  }
};

TEST_F(AddCoinTest, StartUpShowsCoinsOfferAndBanner) {
  save().Coin = 120;
  // Has to be set before the screen opens, because the interstitial is requested at start-up,
  // ahead of the banner calls.
  sdk->config["isInterstitial_GoldCoins"] = true;
  auto* screen = open();
  EXPECT_EQ(screen->CoinNum->text(), "120");
  EXPECT_EQ(screen->getNum->text(), "500");
  EXPECT_EQ(sdk->calls,
            (std::vector<std::string>{"showIntersititialAd 0", "hideBannerAd", "showBannerAd 8"}));
}

TEST_F(AddCoinTest, OppoChannelLiftsThePanel) {
  sdk->channel = "oppo";
  auto* screen = open();
  auto* bg = dynamic_cast<rr::RectTransform*>(screen->viewObject("Bg")->transform());
  EXPECT_EQ(bg->anchoredPosition(), (rr::Vector2{0, 250}));
}

// The reward is owed once the video is granted: it is paid and saved then, the flight only shows it.
TEST_F(AddCoinTest, EachVideoPaysFiveHundredAndSavesAtItsPayment) {
  save().Coin = 30;
  auto* screen = open();
  for (int round = 1; round <= 2; ++round) {
    screen->Btn_videoGet->press();
    // No frame has run since the press, so the saved balance cannot depend on the coin flight.
    EXPECT_EQ(stored().Coin, 30 + 500 * round) << "saved as the reward is granted";
    seconds(1.05);  // scattered, count-up running from the balance before
    EXPECT_EQ(save().Coin, 30 + 500 * round);
    // The label lags behind the balance: in the first round the save already holds 530 while the
    // text is still somewhere from 30 up to 529.
    EXPECT_LT(std::stoi(screen->CoinNum->text()), 30 + 500 * round);
    EXPECT_GE(std::stoi(screen->CoinNum->text()), 30 + 500 * (round - 1));
    seconds(1.1);
    // Checked again after the coins have landed, to show that their arrival does not pay a second
    // time.
    EXPECT_EQ(save().Coin, 30 + 500 * round);
    EXPECT_EQ(stored().Coin, 30 + 500 * round);
    EXPECT_EQ(screen->CoinNum->text(), std::to_string(30 + 500 * round));
    EXPECT_EQ(screen->timeNum, 0);
    engine.runFrames(2);
    EXPECT_FALSE(isOpen("UI_CoinTween"));
  }
}

// Each case disturbs the flight half a second in. Closing or removing the screen must not lose the
// 500 already granted, and a second video adds its own 500, from 40 to 1040.
TEST_F(AddCoinTest, AGrantedRewardIsPaidOnceWhateverHappensToTheFlight) {
  struct Case {
    const char* what;
    std::function<void(UI_AddCoin_Ctrl*)> during;  // 0.5 s into the flight
    int paid;
  };
  const std::vector<Case> cases = {
      {"the screen is closed", [](UI_AddCoin_Ctrl* s) { s->Btn_close->press(); }, 500},
      {"a second video starts", [](UI_AddCoin_Ctrl* s) { s->Btn_videoGet->press(); }, 1000},
      {"every screen is removed", [](UI_AddCoin_Ctrl*) { UIMgr::Instance()->RemoveAllViews(); }, 500},
  };
  for (const Case& c : cases) {
    save().Coin = 40;
    // Writes the starting balance to storage as well, so stored() does not begin with what the
    // case before left there.
    GameLocalMgr::Instance().SaveToLocal();
    auto* screen = open();
    screen->Btn_videoGet->press();
    seconds(0.5);
    c.during(screen);
    // Long enough for any flight still running to land, so a late second payment would show up.
    seconds(4);
    EXPECT_EQ(save().Coin, 40 + c.paid) << c.what;
    EXPECT_EQ(stored().Coin, 40 + c.paid) << c.what;
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(2);
  }
}

TEST_F(AddCoinTest, ARewardGrantedAfterTheScreenWentIsStillPaid) {
  // The SDK keeps the success callback instead of answering, which lets the test grant the reward
  // after the screen is gone.
  sdk->video = RecordingSdk::Video::Hold;
  save().Coin = 5;
  auto* screen = open();
  screen->Btn_videoGet->press();
  screen->Btn_close->press();
  engine.runFrames(2);
  ASSERT_FALSE(isOpen("UI_AddCoin"));
  // `screen` is no longer valid here; the callback has to pay 5 + 500 without needing the screen.
  sdk->heldSuccess();
  EXPECT_EQ(save().Coin, 505);
  EXPECT_EQ(stored().Coin, 505);
}

TEST_F(AddCoinTest, CountUpShowsFiveWholeSteps) {
  save().Coin = 7;
  auto* screen = open();
  // Started directly, without a video, so only the label's count-up is under test.
  screen->GoldTween();
  std::vector<std::string> shown{screen->CoinNum->text()};
  for (int i = 0; i < 120; ++i) {
    engine.runFrames(1);
    // Notes each change of text. The list is compared whole, so a skipped step, a step back or an
    // uneven amount fails: 500 in five steps is 100 at a time.
    if (screen->CoinNum->text() != shown.back()) shown.push_back(screen->CoinNum->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "107", "207", "307", "407", "507"}));
}

TEST_F(AddCoinTest, FailedVideoShowsTheTipUnderTheScreenAndPaysNothing) {
  sdk->video = RecordingSdk::Video::Fail;
  save().Coin = 10;
  auto* screen = open();
  screen->Btn_videoGet->press();
  seconds(3);
  EXPECT_EQ(save().Coin, 10);
  EXPECT_FALSE(isOpen("UI_CoinTween"));
  // The tip lived under the screen for its 1.5 s and is gone again.
  EXPECT_EQ(screen->gameObject()->transform()->find("UI_Tips"), nullptr);
  // A second failure shows that a tip does appear at this place, so the null result above means it
  // expired and not that it was looked for in the wrong spot.
  screen->Btn_videoGet->press();
  engine.runFrames(2);
  ASSERT_NE(screen->gameObject()->transform()->find("UI_Tips"), nullptr);
}

TEST_F(AddCoinTest, CloseRemovesAndTellsTheMenu) {
  EventLog events;
  events.listen(EventName::updateProperty);
  events.listen(EventName::updateBanner);
  auto* screen = open();
  screen->Btn_close->press();
  EXPECT_TRUE(soundPlayed(SoundName::uiClick));
  // The press itself emits only updateProperty. The banner event follows with the removal in the
  // next frame, when the menu can take the banner back.
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateProperty"}));
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_AddCoin"));
  EXPECT_EQ(events.events, (std::vector<std::string>{"updateProperty", "updateBanner"}));
}

}  // namespace
