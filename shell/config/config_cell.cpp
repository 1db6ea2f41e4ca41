// Cell conversions of the design tables.
#include "shell/config/config_cell.hpp"

#include <algorithm>
#include <charconv>

#include "engine/log/format.hpp"

namespace {

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  std::size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

template <class Int>
Int parseInteger(std::string_view cell, std::string_view kind) {
  std::string_view digits = trim(cell);
  if (digits.empty()) throw ConfigCellError(rr::format("an empty cell is not {}", kind));
  // from_chars takes "-" but not "+"; a "+" must be followed by a digit, never by another sign.
  if (digits.front() == '+' && digits.size() > 1 && digits[1] >= '0' && digits[1] <= '9')
    digits.remove_prefix(1);
  Int value{};
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range)
    throw ConfigCellError(rr::format("\"{}\" is out of the range of {}", cell, kind));
  if (error != std::errc{} || end != digits.data() + digits.size())
    throw ConfigCellError(rr::format("\"{}\" is not {}", cell, kind));
  return value;
}

// ASCII only: the words compared are English, and the locale must not change the result.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::int32_t parseConfigInt32(std::string_view cell) {
  return parseInteger<std::int32_t>(cell, "a 32-bit integer");
}

std::int64_t parseConfigInt64(std::string_view cell) {
  return parseInteger<std::int64_t>(cell, "a 64-bit integer");
}

bool parseConfigBool(std::string_view cell) {
  std::string_view word = trim(cell);
  if (equalsIgnoringCase(word, "true")) return true;
  if (equalsIgnoringCase(word, "false")) return false;
  throw ConfigCellError(rr::format("\"{}\" is not a boolean (true or false)", cell));
}

std::vector<std::int32_t> parseConfigInt32Array(std::string_view cell) {
  std::vector<std::int32_t> values;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = cell.find(',', start);
    std::string_view part =
        cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    try {
      values.push_back(parseConfigInt32(part));
    } catch (const ConfigCellError& e) {
      throw ConfigCellError(rr::format("\"{}\" is not a list of 32-bit integers: part {}: {}", cell,
                                       values.size() + 1, e.what()));
    }
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}
