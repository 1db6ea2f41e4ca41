// Any text either parses into records or fails with the parser's own error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/config/csv_reader_by_string.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    CsvReaderByString csv(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int row = 1; row <= csv.RowCount(); ++row)
      for (int col = 1; col <= csv.ColCount(); ++col) (void)csv(row, col);
  } catch (const CsvFormatError&) {
  }
  return 0;
}
