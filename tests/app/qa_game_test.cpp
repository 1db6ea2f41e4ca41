// The game's QA queries, setters and emit over the booted game (shipped data, a fresh save folder).
#include <gtest/gtest.h>

#include <sstream>

#include "app/qa_game_commands.hpp"
#include "app/qa_runner.hpp"
#include "app/register_all_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "shell/common/common.hpp"
#include "shell/common/shell_state.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::qa {
namespace {

// Runs scripts against an engine on the shipped data. The game state behind it is held in
// process-wide singletons, so SetUp resets it and gives each test an empty save folder.
class GameQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsoleEnabled(false);
    app::registerAllTypes();
    // Must come before anything opens the shared preferences or the save, or they would use
    // another folder.
    setSaveDirectory(save.path());
    ResetShellState();
    addGameCommands(runner);
  }
  // Runs before the members are destroyed, so the store is closed while its temporary folder still
  // exists.
  void TearDown() override { PreferenceStore::closeShared(); }
  int run(const std::string& text) {
    out.str("");
    // The function passed last starts the game, and the runner calls it only once a script has
    // passed its check. The flag makes it load the start scene once per test, so a later run()
    // goes on with the same game.
    return runner.run(splitScript(text, "t.qa"), out, [this] {
      if (!booted) engine.loadStartScene();
      booted = true;
    });
  }
  bool has(const std::string& text) const { return out.str().find(text) != std::string::npos; }

  // The order of these members matters: the runner refers to the engine, and the folder is
  // destroyed last, after both.
  test::TempDir save;
  Engine engine{EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  ScriptRunner runner{engine};
  std::ostringstream out;
  bool booted = false;
};

TEST_F(GameQueryTest, UnknownFieldsFailBeforeTheGameBoots) {
  // Field names are case-sensitive: save.coin is unknown, while save.Coin is used below.
  const std::pair<const char*, const char*> cases[] = {
      {"expect common.nope == 1\n", "t.qa:1: unknown query 'common.nope'"},
      {"set common.nope 1\n", "t.qa:1: cannot set 'common.nope'"},
      {"expect save.coin == 1\n", "t.qa:1: unknown query 'save.coin'"},
      {"expect procedure.x == 1\n", "t.qa:1: unknown query 'procedure.x'"},
      {"emit\n", "t.qa:1: usage: emit EVENT [PAYLOAD]"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(run(text), 2) << text;
    EXPECT_TRUE(has(message)) << out.str();
  }
  EXPECT_FALSE(booted);
}

TEST_F(GameQueryTest, ProcedureScreensAndTheSessionAndSaveRecords) {
  // Before the first frame the loading screen does not exist yet, and one frame opens it.
  // skinTrialParameter is not set by the script but follows from skinTrialNum, so 3 reads back as
  // 4. The date shows that a value runs to the end of the line, spaces included.
  EXPECT_EQ(run("expect procedure == Procedure_Launch\n"
                "expect screen.UI_Loading == absent\n"
                "frames 1\n"
                "expect screen.UI_Loading == open\n"
                "expect common.isGame == false\n"
                "set common.isGame true\n"
                "set common.skinTrialNum 3\n"
                "expect common.isGame == true\n"
                "expect common.skinTrialParameter == 4\n"
                "set save.Coin 120\n"
                "set save.TurntableDay 01/02/2024 10:00:00\n"
                "expect save.Coin == 120\n"
                "expect save.TurntableDay == 01/02/2024 10:00:00\n"),
            0)
      << out.str();
  // Read straight from the objects too, so a query that merely echoed what was set would not pass.
  EXPECT_TRUE(Common::Instance().isGame);
  EXPECT_EQ(Common::Instance().skinTrialNum, 3);
  EXPECT_EQ(GameLocalMgr::Instance().Coin(), 120);

  // An inactive screen still exists, so it reads as hidden, not absent.
  UIMgr::Instance()->GetViewByName("UI_Loading")->gameObject()->setActive(false);
  EXPECT_EQ(run("expect screen.UI_Loading == hidden\nset common.isGame maybe\nset save.Key -\n"), 1);
  EXPECT_TRUE(has("t.qa:2: set common.isGame: 'maybe' is not a value of that field")) << out.str();
  EXPECT_TRUE(has("t.qa:3: set save.Key: '-' is not a value of that field")) << out.str();
  EXPECT_TRUE(has("1 passed, 2 failed")) << out.str();
}

TEST_F(GameQueryTest, PreferencesReadAsStoredTextOrNumber) {
  PreferenceStore::shared().setString("name", "球 ball");
  PreferenceStore::shared().setInt("count", 7);
  PreferenceStore::shared().setFloat("volume", 0.25f);
  // A key that was never stored reads as empty text and is not an error.
  EXPECT_EQ(run("expect pref.name == 球 ball\nexpect pref.count == 7\nexpect pref.volume == 0.25\n"
                "expect pref.missing == \nexpect pref._SaveKey contains \"Coin\"\n"),
            0)
      << out.str();
}

TEST_F(GameQueryTest, EmitCarriesEachPayloadKind) {
  EXPECT_EQ(run("frames 1\n"), 0);
  // Keeps each payload in order of arrival, so the checks below can go by index.
  struct Probe {
    std::vector<EventData> seen;
    void on(const std::string&, const EventData& d) { seen.push_back(d); }
  } probe;
  EventMgr::Instance()->AddListener("updateBall", event_handler(&probe, &Probe::on));
  // The payload's form picks its type: nothing, a whole number, a decimal, two or three numbers
  // split by commas, or else text. The last line goes to an event without listeners and must still
  // pass.
  EXPECT_EQ(run("emit updateBall\nemit updateBall 3\nemit updateBall 0.5\nemit updateBall 1,2\n"
                "emit updateBall 1, 2.5, -3\nemit updateBall value_OpenBall\nemit nobodyListens 4\n"),
            0)
      << out.str();
  // Seven lines emit, but only six go to updateBall. The indexes below need this count.
  ASSERT_EQ(probe.seen.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(probe.seen[0]));
  EXPECT_EQ(std::get<int>(probe.seen[1]), 3);
  EXPECT_FLOAT_EQ(std::get<float>(probe.seen[2]), 0.5f);
  EXPECT_EQ(std::get<Vector2>(probe.seen[3]), Vector2(1, 2));
  EXPECT_EQ(std::get<Vector3>(probe.seen[4]), Vector3(1, 2.5f, -3));
  EXPECT_EQ(std::get<std::string>(probe.seen[5]), "value_OpenBall");
  // The listener points at the local probe, so it must be gone before the test returns.
  EventMgr::Instance()->RemoveListener("updateBall", event_handler(&probe, &Probe::on));
}

}  // namespace
}  // namespace rr::qa
