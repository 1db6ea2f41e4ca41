// The bot finishes levels through the real input path.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/transform.hpp"
#include "engine/platform/device.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_pilot.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/autoplay/level_report.hpp"
#include "gameplay/course_path.hpp"
#include "shell/common/common.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

class AutoplayTest : public PlayTest {};

TEST_F(AutoplayTest, WinsTheFirstLevels) {
  std::ostringstream out;
  auto runs = runLevels(engine, 1, 3, {}, out);
  ASSERT_EQ(runs.size(), 3u);
  for (const auto& r : runs) EXPECT_TRUE(r.won) << out.str();
  // The win screen's base reward moved the player on.
  EXPECT_EQ(play->read(SaveField::OutLevel), 4);
  EXPECT_NE(out.str().find("3 of 3 levels won"), std::string::npos);
}

TEST_F(AutoplayTest, WinsWithAFingerOnTouchPlatforms) {
  Device::setPlatform(PlatformKind::Android);
  std::ostringstream out;
  auto runs = runLevels(engine, 1, 2, {}, out);
  Device::setPlatform(PlatformKind::Editor);
  for (const auto& r : runs) EXPECT_TRUE(r.won) << out.str();
}

TEST_F(AutoplayTest, ALevelNotWonWithinTheBoundIsReported) {
  std::ostringstream out;
  auto runs = runLevels(engine, 1, 1, {2.0f, 10}, out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].won);
  EXPECT_NEAR(runs[0].gameSeconds, 2.0f, 0.05f);
  EXPECT_NE(out.str().find("Level 1: NOT WON"), std::string::npos);
}

TEST_F(AutoplayTest, UntilDieLosesABallAndStops) {
  makeRoot(1);
  AutoplayResult r = autoplayUntil(engine, false, 60);
  EXPECT_TRUE(r.reached);
  EXPECT_EQ(r.deaths, 1);
  EXPECT_EQ(r.wins, 0);
  EXPECT_FALSE(Common::Instance().isGame);
  EXPECT_EQ(play->screens.back(), "UI_GameLose");
}

// Screens with an ad always up: counts how often the bot goes to close it.
class AdAlwaysUp : public StandInAutoplayScreens {
 public:
  explicit AdAlwaysUp(int& asked) : asked_(asked) {}
  bool dismissAds() override {
    ++asked_;
    return true;
  }

 private:
  int& asked_;
};

TEST_F(AutoplayTest, AfterItsLineTheBotLetsGoAndStopsSteering) {
  makeRoot(1);
  AutoplayPlayer& bot = autoplayPlayer(engine);
  autoplayUntil(engine, true, 2);  // as "autoplay for 2"
  EXPECT_TRUE(Common::Instance().isGame);
  EXPECT_FALSE(bot.playing());
  int wins = bot.wins;
  int closeAsked = 0;
  bot.setScreens(std::make_unique<AdAlwaysUp>(closeAsked));
  // Thirty seconds without a hand on the controls: the button stays up, the level is not won, an ad
  // that comes up stays for the script to look at.
  for (int i = 0; i < 1800; ++i) {
    frames(1);
    ASSERT_FALSE(engine.input().mouseButton(0)) << "frame " << i;
    ASSERT_EQ(engine.input().touchCount(), 0) << "frame " << i;
  }
  EXPECT_EQ(bot.wins, wins);
  EXPECT_EQ(closeAsked, 0);
}

// A straight line with a wait mark at 10 m; the ball at the start, still.
struct WaitFixture {
  GameObject* go = GameObject::create("Line");
  CoursePath* line = go->addComponent<CoursePath>();
  GameObject* rig = GameObject::create("Rig");
  WaitFixture() {
    for (int i = 0; i <= 20; ++i) {
      line->points.push_back({0, 0.5f, static_cast<float>(i)});
      line->speeds.push_back(8);
      line->halfWidths.push_back(1);
      line->marks.push_back(i == 10 ? CoursePath::WaitForPlatform : CoursePath::Roll);
    }
  }
};

bool neverBridged(const CoursePath&, int) { return false; }
bool alwaysBridged(const CoursePath&, int) { return true; }

TEST_F(AutoplayTest, PilotHoldsBeforeAGapUntilTheBridgeArrives) {
  WaitFixture f;
  AutoplayPilot pilot;
  BallState ball;
  ball.position = {0, 0.5f, 9.5f};
  ball.velocity = {0, 0, 3};
  ball.torqueScale = 1;
  PilotInput waiting = pilot.steer(*f.line, ball, *f.rig->transform(), 0, {neverBridged, nullptr});
  EXPECT_TRUE(waiting.held);
  EXPECT_LT(waiting.dy, 0);  // brakes short of the gap
  AutoplayPilot fresh;
  ball.velocity = {0, 0, 0};
  PilotInput going = fresh.steer(*f.line, ball, *f.rig->transform(), 0, {alwaysBridged, nullptr});
  EXPECT_GT(going.dy, 0);  // the bridge just lined up: across
  EXPECT_NEAR(going.dx, 0, 1e-3f);
}

}  // namespace
}  // namespace rr::test
