// The tool subcommands. They read only: the preference store is opened, never written.
#include "app/tool_commands.hpp"

#include "engine/assets/resources.hpp"
#include "engine/json/json.hpp"
#include "engine/platform/preference_store.hpp"
#include "shell/config/csv_reader_by_string.hpp"

namespace rr::app {
namespace {

// Keeps one record on one line for the tab-separated listing. The backslash is doubled so that a
// real line break (\n) stays distinct from a stored backslash followed by the letter n (\\n).
std::string listed(const std::string& value) {
  std::string out;
  for (char ch : value) {
    switch (ch) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

}  // namespace

// Reading and parsing have separate try blocks because they end in different exit codes: 2 for an
// unreadable file, 1 for malformed CSV.
int runToolCsv(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::string text;
  try {
    text = readFileText(file);
  } catch (const std::exception& e) {
    err << "tool csv: " << e.what() << '\n';
    return 2;
  }
  try {
    CsvReaderByString csv(text);
    Json records = Json::array();
    for (const auto& row : csv.rowAL) records.push_back(row);
    // The indent of -1 puts the whole array on one line, and the replace handler swaps invalid
    // UTF-8 for U+FFFD where dump would otherwise throw.
    out << records.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
  } catch (const CsvFormatError& e) {
    err << file.string() << ", " << e.describe() << '\n';
    return 1;
  }
}

int runToolPrefs(const std::filesystem::path& saveDir, const std::optional<std::string>& key,
                 std::ostream& out, std::ostream& err) {
  std::filesystem::path file = saveDir / PreferenceStore::kFileName;
  // Opening a missing store would create one; a support tool must not leave files behind.
  if (!std::filesystem::exists(file)) {
    err << "tool prefs: no preference store at " << file.string() << '\n';
    return 1;
  }
  PreferenceStore store(file);
  if (key) {
    std::optional<std::string> value = store.valueText(*key);
    if (!value) {
      err << "tool prefs: no key \"" << *key << "\" in " << file.string() << '\n';
      return 1;
    }
    out << *value << '\n';
    return 0;
  }
  // The optionals are dereferenced without a check, which relies on the names having just come
  // from keys() of the same open store.
  for (const std::string& name : store.keys())
    out << listed(name) << '\t' << PreferenceStore::kindName(*store.kindOf(name)) << '\t'
        << listed(*store.valueText(name)) << '\n';
  return 0;
}

}  // namespace rr::app
