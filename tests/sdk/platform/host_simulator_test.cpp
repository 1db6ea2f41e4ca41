// Host simulator: every Java method answers with its signatures, calls are recorded, the local
// configuration comes from a data file, and a rewarded video answers later with a host message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/host_messages.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {
using OrvoAdComponent::HostSimulator;

// An empty component is enough, because the tests only need something on a game object that can be
// handed to listen().
struct SdkObject : Component {};

// Each test gets its own data directory, engine and simulator. Calls made through java reach the
// installed simulator, which records them; its messages come back through HostMessages while the
// engine runs frames, so a test has to advance the engine before it looks for an answer.
class HostSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ofstream does not create missing directories, so the folder has to exist before a test
    // writes its configuration into it.
    std::filesystem::create_directories(data / "OrvoConfig");
    engine = std::make_unique<Engine>(EngineOptions{data.path()});
    simulator = HostSimulator::install();
  }
  // The registration is made through static calls and does not end with the fixture's members, so
  // it is undone here to keep it out of the next test.
  void TearDown() override { JavaBridge::unregisterClass(HostSimulator::kClassName); }

  // The SDK's object, recording what arrives for "rewardVideoAdCallBack".
  void listenForVideoAnswers() {
    auto* sdk = GameObject::create("OrvoUtils")->addComponent<SdkObject>();
    // Answers are appended in order of arrival. The callback writes to a fixture member, so a test
    // calls this before it starts a video.
    engine->system<HostMessages>().listen(*sdk, "rewardVideoAdCallBack",
                                          [this](const std::string& text) { answers.push_back(text); });
  }

  // Members are destroyed in reverse order of declaration. Declared first, the directory outlives
  // the engine that was given its path.
  test::TempDir data;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<HostSimulator> simulator;
  JavaClass java{"aa.b.c.a"};
  std::vector<std::string> answers;
};

TEST_F(HostSimulatorTest, EveryJavaSideMethodAcceptsTheArgumentsTheSdkSends) {
  const std::string ad = R"({"location":4})";
  // Overloads have one row per signature, such as eventLevel with and without a third argument.
  // The checks below use row positions: row 8, counted from 0, is eventLevelDuration with three
  // arguments, so a row inserted before it shifts that index.
  const std::vector<std::pair<const char*, JavaArgs>> calls = {
      {"showBanner", {ad}},
      {"hideBanner", {std::string()}},
      {"showInterstitial", {}},
      {"showFullScreenVideo", {}},
      {"showNativeIcon", {ad}},
      {"hideNativeIcon", {}},
      {"eventLevel", {3, std::string("start")}},
      {"eventLevel", {3, std::string("start"), std::string("railroller")}},
      {"eventLevelDuration", {3, std::string("complete"), std::int64_t{42}}},
      {"eventLevelDuration", {3, std::string("complete"), std::int64_t{42}, std::string("railroller")}},
      {"eventWithName", {std::string("click")}},
      {"eventWithNameAndstringValue", {std::string("click"), std::string("shop")}},
      {"eventWithNameAndIntValue", {std::string("coins"), 50.0f}},
      {"eventWithNameAndJsonValue", {std::string("state"), std::string("{}")}},
      {"showNativeMoreGame", {}},
      {"showPrivacyAgreement", {}},
      {"jumpToHp", {}},
      {"showRealNameAuthPanel", {std::string()}},
      {"vibrateToTime", {200}},
  };
  for (const auto& [method, args] : calls) EXPECT_NO_THROW(java.callStatic(method, args)) << method;
  // An ASSERT, because the next lines index into the list and must not run if it is too short.
  ASSERT_EQ(simulator->calls().size(), calls.size());
  EXPECT_EQ(simulator->calls()[8].method, "eventLevelDuration");
  // std::get throws when another type is held, so this checks that the argument was recorded as a
  // 64-bit integer as well as its value.
  EXPECT_EQ(std::get<std::int64_t>(simulator->calls()[8].args[2]), 42);
  EXPECT_EQ(simulator->callsTo("eventLevel").size(), 2u);
  // The rejected calls come after the count check, so they have no influence on it.
  EXPECT_THROW(java.callStatic("showBanner", {7}), JavaException) << "an int where a String is expected";
  EXPECT_THROW(java.callStatic("showVideo", {std::string("x")}), JavaException);
}

TEST_F(HostSimulatorTest, LocalConfigIsTheTextOfTheDataFile) {
  const std::string config = R"({"app_id":"a1","channel":"oppo","banner_refresh_time":30})";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the Java call reads it.
  std::ofstream(data / "OrvoConfig" / "android_configs.json") << config;
  EXPECT_EQ(java.callStaticText("getLocalConfig"), config);
  simulator->setLocalConfigPath("OrvoConfig/absent");
  log::Capture capture;
  EXPECT_EQ(java.callStaticText("getLocalConfig"), std::nullopt) << "a missing file answers null";
  EXPECT_TRUE(capture.contains("OrvoConfig/absent"));
  // The call that answered null is recorded too, which makes two.
  EXPECT_EQ(simulator->callsTo("getLocalConfig").size(), 2u);
}

TEST_F(HostSimulatorTest, RewardedVideoAnswersAfterItsDelay) {
  listenForVideoAnswers();
  simulator->setVideoOutcome({0, "closed early", 2.0});
  java.callStatic("showVideo");
  engine->runFrames(119);  // 1.98 s
  EXPECT_TRUE(answers.empty());
  // Frames 120 and 121 take the clock to about 2.02 s. Going one frame past the exact 2 s keeps
  // the result independent of rounding in the summed frame times.
  engine->runFrames(2);
  ASSERT_EQ(answers.size(), 1u);
  Json answer = Json::parse(answers[0]);
  EXPECT_EQ(answer["code"], 0);
  EXPECT_EQ(answer["msg"], "closed early");
  EXPECT_EQ(answer.begin().key(), "code");
}

TEST_F(HostSimulatorTest, EachVideoGetsItsOwnRewardedAnswer) {
  listenForVideoAnswers();
  java.callStatic("showVideo");
  java.callStatic("showVideo");
  // Both videos are pending at the same time, and the second must not replace the first. Their
  // default delay ends within 1.1 s.
  engine->runFor(1.1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(Json::parse(answers[1])["code"], 1);
}

TEST_F(HostSimulatorTest, GameExitEndsTheRun) {
  EXPECT_FALSE(engine->quitRequested());
  java.callStatic("gameExit");
  EXPECT_TRUE(engine->quitRequested());
}

// The deployment settings choose how a simulated video ends and when.
TEST_F(HostSimulatorTest, VideosEndAsTheSettingsSay) {
  struct Case {
    const char* video;
    const char* delay;
    int code;
    const char* msg;
  };
  listenForVideoAnswers();
  for (const Case& c :
       {Case{"success", "1", 1, "reward granted"}, Case{"failure", "0.5", 0, "the video failed to play"},
        Case{"closed", "2", 2, "closed before the end"}, Case{"nofill", "0", 3, "no fill"}}) {
    SCOPED_TRACE(c.video);
    OrvoAdComponent::OrvoSettings settings;
    settings.simulatorVideo = c.video;
    settings.simulatorVideoDelay = c.delay;
    // Settings are shared static state. They are replaced before the simulator is installed again
    // and before the video starts, so each case runs under its own values.
    OrvoAdComponent::OrvoSettings::current() = settings;
    simulator = HostSimulator::install();
    answers.clear();
    java.callStatic("showVideo");
    const double delay = std::stod(c.delay);
    // The wait is split around the delay: for "0.5" it runs 0.4 s and expects silence, then 0.2 s
    // more and expects the answer at 0.6 s. A delay of "0" has no earlier moment to check.
    if (delay > 0.1) {
      engine->runFor(delay - 0.1, 0.05);
      EXPECT_TRUE(answers.empty()) << "not before the delay";
    }
    engine->runFor(0.2, 0.05);
    ASSERT_EQ(answers.size(), 1u);
    Json answer = Json::parse(answers[0]);
    EXPECT_EQ(answer["code"], c.code);
    EXPECT_EQ(answer["msg"], c.msg);
  }
  // Puts the defaults back, since the static settings would otherwise carry the last case into
  // later tests.
  OrvoAdComponent::OrvoSettings::current() = OrvoAdComponent::OrvoSettings{};
}

// Each shown banner reports itself shown, with the height the settings give (none: no "height").
TEST_F(HostSimulatorTest, ShownBannersReportTheirHeight) {
  std::vector<std::string> reports;
  auto* sdk = GameObject::create("OrvoUtils")->addComponent<SdkObject>();
  engine->system<HostMessages>().listen(*sdk, "onShowCallBack",
                                        [&](const std::string& text) { reports.push_back(text); });
  // Shown before a height is set, so its report must lack the "height" key, while the second
  // banner carries it.
  java.callStatic("showBanner", {std::string(R"({"location":4})")});
  simulator->setBannerHeight(210.5f);
  java.callStatic("showBanner", {std::string(R"({"location":4})")});
  java.callStatic("hideBanner", {std::string()});
  engine->runFrames(1);
  ASSERT_EQ(reports.size(), 2u) << "hiding reports nothing";
  EXPECT_EQ(Json::parse(reports[0]), Json::parse(R"({"adType":1,"status":3})"));
  // 210.5 has an exact binary form, so the float height and the parsed number compare equal.
  EXPECT_EQ(Json::parse(reports[1]), Json::parse(R"({"adType":1,"status":3,"height":210.5})"));
  EXPECT_EQ(simulator->callsTo("showBanner").size(), 2u);
}

TEST_F(HostSimulatorTest, ALongRunKeepsTheNewestCalls) {
  for (std::size_t i = 0; i < HostSimulator::kMaxCalls + 5; ++i)
    java.callStatic("eventWithName", {std::to_string(i)});
  // Only the upper limit is checked, which leaves open how many old calls are dropped at once. The
  // last index is kMaxCalls + 4, because the loop counts kMaxCalls + 5 calls from 0.
  EXPECT_LE(simulator->calls().size(), HostSimulator::kMaxCalls);
  EXPECT_EQ(simulator->calls().back().args, JavaArgs{std::to_string(HostSimulator::kMaxCalls + 4)});
}

}  // namespace
}  // namespace rr
