// Typed reads of one table cell; each failure says what the cell holds and what was expected.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A cell that does not convert to its field's type; the table loader adds table, line and column.
class ConfigCellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal integers with an optional sign; white space around the digits is ignored.
std::int32_t parseConfigInt32(std::string_view cell);
std::int64_t parseConfigInt64(std::string_view cell);
// "true" or "false" in any capitalisation, white space around the word ignored.
bool parseConfigBool(std::string_view cell);
// Integers separated by ","; every part must be an integer (so an empty cell fails).
std::vector<std::int32_t> parseConfigInt32Array(std::string_view cell);
