// Cell conversions of the design tables.
#include "shell/config/config_cell.hpp"

#include <algorithm>
#include <optional>

#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace {

using rr::text::NumberError;

// Turns the text of table cells into typed values, or throws a ConfigCellError saying what was
// wrong. Both integer widths share one template, which takes the reader as a function pointer and
// words the error from the NumberError it reports. The list read cuts its cell at the commas and
// sends each part through the 32-bit read.
template <class Int>
Int parseInteger(std::string_view cell, std::string_view kind,
                 std::optional<Int> (*read)(std::string_view, NumberError*)) {
  NumberError why{};
  if (std::optional<Int> value = read(cell, &why)) return *value;
  if (why == NumberError::Empty) throw ConfigCellError(rr::format("an empty cell is not {}", kind));
  if (why == NumberError::OutOfRange)
    throw ConfigCellError(rr::format("\"{}\" is out of the range of {}", cell, kind));
  throw ConfigCellError(rr::format("\"{}\" is not {}", cell, kind));
}

}  // namespace

std::int32_t parseConfigInt32(std::string_view cell) {
  return parseInteger<std::int32_t>(cell, "a 32-bit integer", rr::text::parseInt32);
}

std::int64_t parseConfigInt64(std::string_view cell) {
  return parseInteger<std::int64_t>(cell, "a 64-bit integer", rr::text::parseInt64);
}

bool parseConfigBool(std::string_view cell) {
  // parseBool gives no reason for a failure, so empty and misspelt cells get the same message.
  if (std::optional<bool> value = rr::text::parseBool(cell)) return *value;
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
      // `values` holds the parts read so far, so size() + 1 is the failing part counted from 1:
      // for "4,x,6" it is 2.
      throw ConfigCellError(rr::format("\"{}\" is not a list of 32-bit integers: part {}: {}", cell,
                                       values.size() + 1, e.what()));
    }
    // Tested after the part is read, so a trailing comma leads to one more, empty part: "1,2,"
    // fails at part 3.
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}
