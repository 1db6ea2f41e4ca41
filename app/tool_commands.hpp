// `railroller tool ...`: debugging aids for table editors and support.
#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace rr::app {

// `tool csv FILE`: the parsed records of one CSV text as a JSON array of arrays of strings; on a
// text the parser refuses, its message with the line, and exit code 1 (2 when FILE cannot be read).
int runToolCsv(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `tool prefs [KEY]`: every stored key of the preference store in `saveDir` as "KEY<TAB>KIND<TAB>VALUE"
// lines (line breaks and tabs in values written as \n, \r, \t, backslashes doubled), or the value of
// KEY alone exactly as stored. Exit code 1 when KEY or the store is absent.
int runToolPrefs(const std::filesystem::path& saveDir, const std::optional<std::string>& key,
                 std::ostream& out, std::ostream& err);

}  // namespace rr::app
