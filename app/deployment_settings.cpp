// Deployment settings from the settings file and the command line.
#include "app/deployment_settings.hpp"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/log/format.hpp"
#include "sdk/core/orvo_settings.hpp"

namespace rr::app {
namespace {

using OrvoAdComponent::OrvoSettings;
using OrvoAdComponent::OrvoSettingsError;

// Searches the raw text for a secret key's name in double quotes instead of parsing the JSON, so
// the name counts wherever it stands in the file, also as a value.
bool holdsSecret(const std::string& text) {
  for (const auto& key : OrvoAdComponent::orvoSettingKeys())
    if (key.secret && text.find('"' + std::string(key.name) + '"') != std::string::npos) return true;
  return false;
}

// Reads the file; nullopt (with the reason in `error`) when it cannot.
std::optional<std::string> readSettingsFile(const std::filesystem::path& file, std::string& error) {
  // The error_code overload turns a failed check into false instead of an exception, so a missing
  // path, a folder and a path that cannot be examined all end as "no such file".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows here, in `in`. An empty file marks `text` as failed instead, so it passes
  // this test and is returned as an empty string.
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text.str();
}

void warnIfOthersCanRead(const std::filesystem::path& file, std::ostream& err) {
  std::error_code ec;
  auto perms = std::filesystem::status(file, ec).permissions();
  using std::filesystem::perms;
  // Mode 0600 has neither bit and returns quietly; 0640 has group_read and gets the warning. When
  // the status cannot be read, nothing is reported.
  if (ec || (perms & (perms::group_read | perms::others_read)) == perms::none) return;
  err << "railroller: warning: settings file " << file.string()
      << " holds a secret and other users may read it (chmod 600 it)\n";
}

}  // namespace

std::filesystem::path defaultSettingsFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An empty variable is not an absolute path either, so it falls through to HOME.
  if (xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "railroller" / "settings.json";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; joined as it is, it would give a path relative to the working
  // directory.
  if (home && *home) return std::filesystem::path(home) / ".config" / "railroller" / "settings.json";
  return {};
}

// Every change goes into a local copy, which replaces the current settings after the file and all
// --set entries were accepted. An OrvoSettingsError on the way leaves the function before that,
// which is how the old settings survive a failure.
bool loadDeploymentSettings(const SettingsSources& sources, std::ostream& err) {
  OrvoSettings settings = OrvoSettings::current();
  try {
    std::filesystem::path file = sources.file.value_or(defaultSettingsFile());
    std::error_code ec;
    // The default file is optional; a file the command line names must exist.
    if (sources.file || (!file.empty() && std::filesystem::exists(file, ec))) {
      std::string error;
      std::optional<std::string> text = readSettingsFile(file, error);
      if (!text) throw OrvoSettingsError(format("settings file {}: {}", file.string(), error));
      OrvoAdComponent::applyOrvoSettingsJson(settings, *text, "settings file " + file.string());
      if (holdsSecret(*text)) warnIfOthersCanRead(file, err);
    }
    for (const std::string& set : sources.sets) {
      std::size_t eq = set.find('=');
      // Only the first '=' splits, so "a=b=c" sets key "a" to "b=c". An entry starting with '='
      // has no key and is refused; the message quotes just the part before the '=', which keeps
      // the value out of the output.
      if (eq == std::string::npos || eq == 0)
        throw OrvoSettingsError(format("--set: expected KEY=VALUE (got '{}')", set.substr(0, set.find('='))));
      std::string key = set.substr(0, eq);
      OrvoAdComponent::applyOrvoSetting(settings, key, set.substr(eq + 1), "--set");
      for (const auto& known : OrvoAdComponent::orvoSettingKeys())
        if (known.secret && known.name == key)
          err << "railroller: warning: --set " << key
              << ": a secret on the command line is visible to other users of this machine; keep it in the "
                 "settings file\n";
    }
  } catch (const OrvoSettingsError& e) {
    err << "railroller: " << e.what() << '\n';
    return false;
  }
  OrvoSettings::current() = std::move(settings);
  return true;
}

// Masking is done by shownOrvoSetting, so values must pass through it and not be printed from
// `settings` directly.
void printSettings(std::ostream& out) {
  const OrvoSettings& settings = OrvoSettings::current();
  for (const auto& key : OrvoAdComponent::orvoSettingKeys())
    out << key.name << " = " << OrvoAdComponent::shownOrvoSetting(settings, key) << '\n';
}

// The help footer is built from the key table, so a key added there shows up in "tool settings
// --help" with no change here.
SettingsToolCommand::SettingsToolCommand(CLI::App& tool) {
  std::string keys;
  for (const auto& key : OrvoAdComponent::orvoSettingKeys())
    keys += "\n  " + std::string(key.name) + ": " + std::string(key.help);
  settings_ = tool.add_subcommand("settings", "Print the effective deployment settings (secrets masked)");
  settings_->footer("Keys:" + keys);
}

// Prints what is current at this moment, so loadDeploymentSettings has to run first.
std::optional<int> SettingsToolCommand::runIfParsed() const {
  if (!settings_->parsed()) return std::nullopt;
  printSettings(std::cout);
  return 0;
}

}  // namespace rr::app
