// Base of the design-table row classes: loads a table once, caches it for the run, hands out rows.
#pragma once
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shell/config/config_field_list.hpp"

// A table that cannot be loaded or a row that cannot be found; the message names table, line and
// column where it can.
class ConfigDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rows of one table by key, in file order.
class ConfigRowMap {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<GameConfigDataBase>>;

  // The position of the entry under `key`, and whether it was added (false: the key was present
  // and nothing changed).
  std::pair<std::size_t, bool> insert(const std::string& key, std::shared_ptr<GameConfigDataBase> row);
  void reserve(std::size_t count);
  const std::shared_ptr<GameConfigDataBase>* find(const std::string& key) const;
  std::size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

class GameConfigDataBase;

template <class T>
concept ConfigRow = std::derived_from<T, GameConfigDataBase> && std::default_initializable<T> &&
    requires(ConfigFieldList<T>& fields) {
  T::describeFields(fields);
};

class GameConfigDataBase {
 public:
  virtual ~GameConfigDataBase() = default;

  // The table's file name below "Excels/".
  virtual std::string getFilePath() const { return ""; }

  // Every loaded table by file name; filled on first use and kept for the whole run.
  inline static std::map<std::string, ConfigRowMap> dataDic;

  // The rows of the table (by default the one named as the class), as a new list in file order
  // over the cached row objects.
  template <ConfigRow T>
  static std::vector<std::shared_ptr<T>> GetConfigDatas(
      const std::optional<std::string>& fileName = std::nullopt) {
    std::string name = fileName.value_or(ConfigClassName(typeid(T)));
    const ConfigRowMap& table = cachedTable<T>(name);
    std::vector<std::shared_ptr<T>> rows;
    rows.reserve(table.size());
    for (const auto& entry : table) rows.push_back(rowAs<T>(entry.second, name));
    return rows;
  }

  // The row under `key`; throws when the table has no such row.
  template <ConfigRow T>
  static std::shared_ptr<T> GetConfigData(const std::string& key,
                                          const std::optional<std::string>& fileName = std::nullopt) {
    std::string name = fileName.value_or(ConfigClassName(typeid(T)));
    const ConfigRowMap& table = cachedTable<T>(name);
    return rowAs<T>(findRow(table, key, name), name);
  }

  // Loads (or loads again) one table into the cache; without a name, the row class's getFilePath().
  template <ConfigRow T>
  static void ReadConfigData(const std::optional<std::string>& fileName = std::nullopt) {
    std::string name = fileName ? *fileName : T().getFilePath();
    dataDic.insert_or_assign(name, BuildTable(name, LoadTableText(name), schemaOf<T>()));
  }

  // Forgets every cached table, so that the next request reads the data again (tests and tools).
  static void ClearCache() { dataDic.clear(); }

  // The unqualified name of a class ("balls").
  static std::string ConfigClassName(const std::type_info& type);

 private:
  template <ConfigRow T>
  static const ConfigSchema& schemaOf() {
    static const ConfigSchema schema = [] {
      ConfigFieldList<T> list;
      T::describeFields(list);
      return ConfigSchema{ConfigClassName(typeid(T)), std::move(list.fields()),
                          [] { return std::shared_ptr<GameConfigDataBase>(std::make_shared<T>()); }};
    }();
    return schema;
  }

  template <ConfigRow T>
  static const ConfigRowMap& cachedTable(const std::string& name) {
    auto found = dataDic.find(name);
    if (found != dataDic.end()) return found->second;
    ReadConfigData<T>(name);
    return dataDic.at(name);
  }

  template <class T>
  static std::shared_ptr<T> rowAs(const std::shared_ptr<GameConfigDataBase>& row, const std::string& name) {
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(row);
    if (!typed) throwWrongRowClass(name, typeid(T));
    return typed;
  }

  // The text of the table asset "Excels/<fileName>".
  static std::string LoadTableText(const std::string& fileName);
  static ConfigRowMap BuildTable(const std::string& fileName, std::string_view text,
                                 const ConfigSchema& schema);
  static const std::shared_ptr<GameConfigDataBase>& findRow(const ConfigRowMap& table, const std::string& key,
                                                            const std::string& name);
  [[noreturn]] static void throwWrongRowClass(const std::string& name, const std::type_info& type);
};
