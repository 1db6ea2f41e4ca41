// The save directory setting.
#include "engine/platform/save_directory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/preference_store.hpp"

namespace rr {
namespace {
// An empty path means no override is set.
std::filesystem::path& overridden() {
  static std::filesystem::path path;
  return path;
}

// An empty HOME counts as unset. Next comes the user's passwd entry, and the current directory is
// the last resort.
std::filesystem::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path defaultSaveDirectory() {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "railroller";
  return homeDirectory() / ".local" / "share" / "railroller";
}

std::filesystem::path defaultStateDirectory() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "railroller";
  return homeDirectory() / ".local" / "state" / "railroller";
}

// Setting the same directory again leaves the shared store open. Otherwise pending changes go to
// the old place, since a store keeps the path it was constructed with.
void setSaveDirectory(std::filesystem::path directory) {
  if (directory == overridden()) return;
  PreferenceStore::closeShared();
  overridden() = std::move(directory);
}

// Without an override, the default is worked out from the environment at each call.
std::filesystem::path saveDirectory() { return overridden().empty() ? defaultSaveDirectory() : overridden(); }

}  // namespace rr
