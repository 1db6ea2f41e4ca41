// How a row class names its fields for the table loader, and how each field type reads a cell.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/config/config_cell.hpp"

class GameConfigDataBase;

// Logged for a field whose type has no cell conversion; the field keeps its value.
void logUnsupportedConfigType();

// Converts `cell` into `target` by the member's type.
template <class M>
void assignConfigValue(M& target, std::string_view cell) {
  if constexpr (std::is_same_v<M, bool>) {
    target = parseConfigBool(cell);
  } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M> && sizeof(M) == 4) {
    target = parseConfigInt32(cell);
  } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M> && sizeof(M) == 8) {
    target = parseConfigInt64(cell);
  } else if constexpr (std::is_same_v<M, std::string>) {
    target.assign(cell);
  } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
    target = parseConfigInt32Array(cell);
  } else {
    logUnsupportedConfigType();
  }
}

// The text under which a key column enters a row in its table: integers as decimal digits.
template <class M>
std::string configValueText(const M& value) {
  if constexpr (std::is_same_v<M, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_integral_v<M>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? "," : "") + std::to_string(value[i]);
    return text;
  } else {
    return {};
  }
}

struct ConfigField {
  std::string name;
  std::function<void(GameConfigDataBase& row, std::string_view cell)> assign;
  std::function<std::string(const GameConfigDataBase& row)> text;
};

// Filled by a row class's `static void describeFields(ConfigFieldList<Row>&)`, one `add` per field,
// each named exactly as its column.
template <class Row>
class ConfigFieldList {
 public:
  // `Owner` may be a base of the row class, so rows with the same columns can share their members.
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, Row>
  void add(std::string name, M Owner::*member) {
    M Row::*field = member;
    fields_.push_back({std::move(name),
                       [field](GameConfigDataBase& row, std::string_view cell) {
                         assignConfigValue(static_cast<Row&>(row).*field, cell);
                       },
                       [field](const GameConfigDataBase& row) {
                         return configValueText(static_cast<const Row&>(row).*field);
                       }});
  }

  std::vector<ConfigField>& fields() { return fields_; }

 private:
  std::vector<ConfigField> fields_;
};

// Everything the loader needs to know of a row class, built once per class.
struct ConfigSchema {
  std::string className;
  std::vector<ConfigField> fields;
  std::function<std::shared_ptr<GameConfigDataBase>()> create;
};
