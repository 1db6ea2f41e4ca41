// The game booted in an engine of its own on a window of a given size, with a fresh save folder, driven
// by QA script lines (the game's and the SDK's commands); the first script boots it.
#pragma once
#include <sstream>
#include <string>

#include "app/qa_game_commands.hpp"
#include "app/qa_runner.hpp"
#include "app/qa_sdk_commands.hpp"
#include "app/register_all_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "shell/common/shell_state.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::qa {

class BootedGame {
 public:
  BootedGame(int width, int height) : save_(prepare()) {
    engine.input().setScreenSize(width, height);
    addGameCommands(runner);
    addSdkCommands(runner);
  }
  ~BootedGame() { PreferenceStore::closeShared(); }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  // 0 when every line passed; what the lines said is in output().
  int run(const std::string& script) {
    return runner.run(splitScript(script, "t.qa"), out_, [this] {
      if (!booted_) engine.loadStartScene();
      booted_ = true;
    });
  }
  std::string output() const { return out_.str(); }

 private:
  static test::TempDir prepare() {
    log::setConsoleEnabled(false);
    app::registerAllTypes();
    return test::TempDir{};
  }
  // Members are made in this order: the save folder and the shell's state before the engine.
  test::TempDir save_;
  bool ready_ = (setSaveDirectory(save_.path()), ResetShellState(), true);

 public:
  Engine engine{EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  ScriptRunner runner{engine};

 private:
  std::ostringstream out_;
  bool booted_ = false;
};

}  // namespace rr::qa
