// The data commands of the command line: "check-data [DIR]", "tool csv FILE", "tool prefs [KEY]".
#pragma once
#include <optional>
#include <string>

#include "app/app_options.hpp"

namespace CLI {
class App;
}

namespace rr::app {

class DataCommands {
 public:
  // Adds "check-data" to `program` and "csv" and "prefs" to its "tool" command.
  DataCommands(CLI::App& program, CLI::App& tool);
  // The command's exit code when the command line asked for one of them. The global --data and
  // --save-dir (in `options`) apply when the command names no folder itself.
  std::optional<int> runIfParsed(const AppOptions& options) const;

 private:
  CLI::App* checkData_ = nullptr;
  CLI::App* csv_ = nullptr;
  CLI::App* prefs_ = nullptr;
  std::string checkDir_;
  std::string csvFile_;
  std::optional<std::string> prefKey_;
};

}  // namespace rr::app
