// Command-line wiring of the data checker and the table and preference tools.
#include "app/data_commands.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/check_data.hpp"
#include "app/register_all_types.hpp"
#include "app/tool_commands.hpp"
#include "engine/platform/save_directory.hpp"

namespace rr::app {

// CLI11 writes each parsed argument straight into this object's fields, so the object must stay
// alive and at the same address until parsing is done. The subcommand pointers belong to the CLI
// app and are used later just to ask which command was typed.
DataCommands::DataCommands(CLI::App& program, CLI::App& tool) {
  checkData_ =
      program.add_subcommand("check-data", "Check every table, template, clip and image of a data folder");
  checkData_->add_option("dir", checkDir_, "Data folder (default: --data, else data/ next to the program)");
  csv_ = tool.add_subcommand("csv", "Print the parsed records of a CSV file as JSON");
  csv_->add_option("file", csvFile_, "CSV file")->required();
  prefs_ = tool.add_subcommand("prefs", "Print the stored preferences (kinds and values), or one value");
  prefs_->add_option("key", prefKey_, "Print only this key's value, exactly as stored");
}

std::optional<int> DataCommands::runIfParsed(const AppOptions& options) const {
  if (checkData_->parsed()) {
    registerAllTypes();
    return runCheckData(checkDir_.empty() ? options.dataDir : std::filesystem::path(checkDir_), std::cout,
                        std::cerr);
  }
  if (csv_->parsed()) return runToolCsv(csvFile_, std::cout, std::cerr);
  if (prefs_->parsed()) {
    // The override has to be set before saveDirectory() is asked below; without --save-dir the
    // default folder stays in force.
    if (!options.saveDir.empty()) setSaveDirectory(options.saveDir);
    return runToolPrefs(saveDirectory(), prefKey_, std::cout, std::cerr);
  }
  // No data command was typed: the empty result lets the caller go on to start the game.
  return std::nullopt;
}

}  // namespace rr::app
