// The deployment settings of the program: the settings file, then each `--set KEY=VALUE`, later wins; and
// "railroller tool settings", which prints the effective values with secrets masked.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace rr::app {

struct SettingsSources {
  std::optional<std::filesystem::path> file;  // --settings FILE; unset: the default file, if it exists
  std::vector<std::string> sets;              // --set KEY=VALUE, in command-line order
};

// $XDG_CONFIG_HOME/railroller/settings.json, or ~/.config/railroller/settings.json when that variable is
// unset or not an absolute path; empty when neither can be formed.
std::filesystem::path defaultSettingsFile();

// Reads the sources into the SDK's settings. On a problem (an unreadable or malformed file, an unknown key,
// a malformed value) prints one line naming it to `err` and returns false; the settings are then unchanged.
// Warnings (a secret that others may read) go to `err` too; no value of a secret is ever printed.
bool loadDeploymentSettings(const SettingsSources& sources, std::ostream& err);

// Every key with its effective value, secrets masked: "KEY = VALUE" lines.
void printSettings(std::ostream& out);

// The "settings" subcommand below `tool`.
class SettingsToolCommand {
 public:
  explicit SettingsToolCommand(CLI::App& tool);
  std::optional<int> runIfParsed() const;

 private:
  CLI::App* settings_ = nullptr;
};

}  // namespace rr::app
