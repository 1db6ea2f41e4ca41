// The bot's win reward where it cannot press the win screen's button is the win screen's own rule:
// the same record and session flags as the button.
#include <gtest/gtest.h>

#include "gameplay/autoplay/autoplay_screens.hpp"
#include "gameplay/play_services.hpp"
#include "shell/ui/play_screens.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

class BotWinRewardTest : public screens_test::ScreenTest {
 protected:
  BotWinRewardTest() {
    save().OutLevel = 6;
    save().Coin = 40;
  }
};

TEST_F(BotWinRewardTest, TheStandInPaysWhatTheWinScreensButtonPays) {
  StandInAutoplayScreens standIn;
  EXPECT_TRUE(standIn.takeWinReward());
  EXPECT_EQ(stored().OutLevel, 7);
  EXPECT_EQ(stored().Coin, 90);
  EXPECT_EQ(common().skinTrialNum, 1) << "a win counts towards the skin trial offer, as on the screen";
}

TEST_F(BotWinRewardTest, WithoutTheWinScreenNothingIsPaidAndTheLogSaysSo) {
  auto rule = std::exchange(PlayScreens::payWinReward, nullptr);
  rr::log::Capture capture;
  GamePlayServices().payWinReward();
  PlayScreens::payWinReward = std::move(rule);
  EXPECT_TRUE(capture.contains("no win screen is registered: the win reward is not paid"));
  EXPECT_EQ(save().OutLevel, 6);
  EXPECT_EQ(save().Coin, 40);
  EXPECT_EQ(common().skinTrialNum, 0);
}

}  // namespace
