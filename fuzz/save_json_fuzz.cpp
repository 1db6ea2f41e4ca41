// Any stored text either reads as a save record, which then writes and reads back the same, or fails
// with the record's own error: a damaged save can always be kept aside and the game started fresh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/save/save_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SaveData record;
  try {
    record = SaveData::BeJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const SaveDataError&) {
    return 0;
  }
  // Invalid UTF-8 is written as U+FFFD, so compare after one round trip.
  SaveData once = SaveData::BeJson(SaveData::GetJson(record));
  if (!(SaveData::BeJson(SaveData::GetJson(once)) == once)) std::abort();
  return 0;
}
