/*
 * Decides which runs keep a log file, and sets up the crash report for all of them once that is
 * settled, because the report is given the log's descriptor.
 */
#include "app/run_logs.hpp"

#include <exception>

#include "app/build_info.hpp"
#include "engine/log/crash_report.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/save_directory.hpp"

namespace rr::app {

std::filesystem::path runLogFolder() { return defaultStateDirectory() / "logs"; }

std::optional<log::Level> parseLogLevel(const std::string& text) {
  if (text == "info") return log::Level::Info;
  if (text == "warning") return log::Level::Warning;
  if (text == "error") return log::Level::Error;
  return std::nullopt;
}

RunLogs::RunLogs(const AppOptions& options) {
  bool windowed = !options.headless && options.script.empty() && options.screenshot.empty();
  if (windowed) {
    try {
      // A failure here leaves file_ empty, and the constructor goes on without it.
      file_.emplace(runLogFolder(), "railroller", kKeptRunLogs, options.logLevel);
    } catch (const std::exception& e) {
      log::warn(format("{}; this run keeps no log file", e.what()));
    }
  }
  // Comes after the log file is opened; -1 says that there is none.
  log::installCrashReport(runLogFolder(), versionLine(), file_ ? file_->descriptor() : -1, kKeptRunLogs);
  log::info(versionLine());
  if (file_) log::info(format("this run's log: {}", file_->path().string()));
}

}  // namespace rr::app
