// Where the program keeps what must survive it: the XDG data directory unless overridden.
#pragma once
#include <filesystem>

namespace rr {

// $XDG_DATA_HOME/railroller, else ~/.local/share/railroller.
std::filesystem::path defaultSaveDirectory();
// Overrides the save directory (the app's --save-dir); an empty path restores the default.
// The shared preference store is closed (after writing its pending changes) so that its next use
// opens the store in the new place.
void setSaveDirectory(std::filesystem::path directory);
std::filesystem::path saveDirectory();

// What the program keeps about its runs (their logs, crash reports): $XDG_STATE_HOME/railroller,
// else ~/.local/state/railroller.
std::filesystem::path defaultStateDirectory();

}  // namespace rr
