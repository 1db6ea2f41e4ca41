// The logs a player can send: the log file of a run in a window and the report of a fatal signal,
// both in the logs/ folder of the state directory.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_options.hpp"
#include "engine/log/log.hpp"
#include "engine/log/run_log_file.hpp"

namespace rr::app {

// How many run logs (and crash reports) the folder keeps.
inline constexpr std::size_t kKeptRunLogs = 10;

// $XDG_STATE_HOME/railroller/logs, else ~/.local/state/railroller/logs.
std::filesystem::path runLogFolder();

// "info", "warning" or "error" as a log level.
std::optional<log::Level> parseLogLevel(const std::string& text);

class RunLogs {
 public:
  // A run with a window (not headless, no QA script or screenshot) writes its log file; every run of
  // the game reports a fatal signal. A folder that cannot be written costs a warning, not the run.
  explicit RunLogs(const AppOptions& options);

 private:
  std::optional<log::RunLogFile> file_;
};

}  // namespace rr::app
