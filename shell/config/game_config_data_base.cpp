// Table loading: header columns matched to the row class's fields, typed cells, unique row keys.
#include "shell/config/game_config_data_base.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/log/format.hpp"
#include "shell/common/debugger.hpp"
#include "shell/config/csv_reader_by_string.hpp"

namespace {

// Turns the text of a table into typed row objects and looks them up by key. BuildTable parses the
// text, has matchColumns tie each column to a schema field, then fills one object per record and
// files it in a ConfigRowMap. The header's templates call it on a cache miss or a reload and store
// the finished map in the shared cache, which findRow then searches. A bad header, cell or key
// throws before the map is returned, so a failed reload leaves the cached table as it was.
std::string describeTable(const std::string& fileName) {
  return rr::format("config table \"Excels/{}\"", fileName);
}

std::string fieldNames(const ConfigSchema& schema) {
  std::string names;
  for (const ConfigField& field : schema.fields) names += (names.empty() ? "" : ", ") + field.name;
  return names;
}

// The field of each column, from the header record (record 1).
std::vector<const ConfigField*> matchColumns(const CsvReaderByString& csv, const ConfigSchema& schema,
                                             const std::string& table) {
  std::vector<const ConfigField*> columns;
  for (int col = 1; col <= csv.ColCount(); ++col) {
    const std::string& name = csv(1, col);
    const ConfigField* match = nullptr;
    for (const ConfigField& field : schema.fields)
      if (field.name == name) match = &field;
    // ColCount is the widest record's cell count, and a shorter header reads as "" past its end.
    // With 4 header cells and one record of 5, column 5 arrives here without a name.
    if (name.empty())
      throw ConfigDataError(
          rr::format("{}: header column {} has no name; a record with more cells than the "
                     "header needs a named column for them",
                     table, col));
    if (!match)
      throw ConfigDataError(rr::format("{}: header column {} \"{}\" names no field of {} (fields: {})", table,
                                       col, name, schema.className, fieldNames(schema)));
    // Equal pointers mean the same field; two such columns would both write it, the right one
    // overwriting the left.
    for (std::size_t earlier = 0; earlier < columns.size(); ++earlier)
      if (columns[earlier] == match)
        throw ConfigDataError(
            rr::format("{}: header column {} \"{}\" repeats column {}", table, col, name, earlier + 1));
    columns.push_back(match);
  }
  return columns;
}

// A row is filed under each of these columns its table has; with neither, the map stays empty.
bool isKeyColumn(const std::string& name) { return name == "key" || name == "id"; }

}  // namespace

void logUnsupportedConfigType() { Debugger::LogError("error data type"); }

std::pair<std::size_t, bool> ConfigRowMap::insert(const std::string& key,
                                                  std::shared_ptr<GameConfigDataBase> row) {
  // The index holds positions because entries_ may move its elements as it grows. For a present
  // key, emplace changes nothing and at->second is the position of the first entry.
  auto [at, added] = index_.emplace(key, entries_.size());
  if (added) entries_.emplace_back(key, std::move(row));
  return {at->second, added};
}

void ConfigRowMap::reserve(std::size_t count) {
  entries_.reserve(count);
  index_.reserve(count);
}

const std::shared_ptr<GameConfigDataBase>* ConfigRowMap::find(const std::string& key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

std::string GameConfigDataBase::ConfigClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, so the result goes to free, which also accepts the null
  // of a failed call.
  std::free(demangled);
  std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

ConfigRowMap GameConfigDataBase::BuildTable(const std::string& fileName, std::string_view text,
                                            const ConfigSchema& schema) {
  const std::string table = describeTable(fileName);
  std::optional<CsvReaderByString> parsed;
  try {
    parsed.emplace(text);
  } catch (const CsvFormatError& e) {
    throw ConfigDataError(rr::format("{}, {}", table, e.describe()));
  }
  const CsvReaderByString& csv = *parsed;
  std::vector<const ConfigField*> columns = matchColumns(csv, schema, table);

  // Record 2 holds notes for the table's editors.
  ConfigRowMap rows;
  std::vector<int> entryLines;  // line of each entry of `rows`, for messages about repeated keys
  // The header and the notes are not rows, so 12 records reserve 10. A header alone gives -1,
  // which the cast would turn into a huge size without the floor of 0.
  rows.reserve(static_cast<std::size_t>(std::max(csv.RowCount() - 2, 0)));
  for (int record = 3; record <= csv.RowCount(); ++record) {
    std::shared_ptr<GameConfigDataBase> row = schema.create();
    int line = csv.LineOfRow(record);
    for (int col = 1; col <= static_cast<int>(columns.size()); ++col) {
      const ConfigField& field = *columns[static_cast<std::size_t>(col - 1)];
      try {
        field.assign(*row, csv(record, col));
      } catch (const ConfigCellError& e) {
        throw ConfigDataError(
            rr::format("{}, line {}, column \"{}\": {}", table, line, field.name, e.what()));
      }
      if (!isKeyColumn(field.name)) continue;
      // The key is the text of the typed field, so it is read after assign. Columns further right
      // still reach the filed row, as the map shares the object.
      std::string key = field.text(*row);
      auto [entry, added] = rows.insert(key, row);
      if (!added)
        throw ConfigDataError(
            rr::format("{}, line {}, column \"{}\": duplicate key \"{}\" (first on line {})", table, line,
                       field.name, key, entryLines[entry]));
      // One line per added entry keeps this list parallel to the map's positions.
      entryLines.push_back(line);
    }
  }
  return rows;
}

const std::shared_ptr<GameConfigDataBase>& GameConfigDataBase::findRow(const ConfigRowMap& table,
                                                                       const std::string& key,
                                                                       const std::string& name) {
  Debugger::Log("test  (" + key + ")" + std::to_string(table.size()));
  const std::shared_ptr<GameConfigDataBase>* row = table.find(key);
  if (!row) throw ConfigDataError(rr::format("no this config: key \"{}\" in {}", key, describeTable(name)));
  return *row;
}

// Reached when rowAs fails its cast: the cache is keyed by table name alone, so rows loaded as
// balls can be requested as skys.
void GameConfigDataBase::throwWrongRowClass(const std::string& name, const std::type_info& type) {
  throw ConfigDataError(
      rr::format("{} was loaded with another row class than {}", describeTable(name), ConfigClassName(type)));
}
