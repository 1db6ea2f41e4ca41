// Typed persistent values over the engine's preference store; every write is on disk when it returns.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace OrvoAdComponent {

// A 64-bit value whose stored text is not a decimal integer (or does not fit 64 bits).
class StorageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one door through which the SDK and the game's save record reach persistent storage. A key
// read with another kind than it was written with gives the default.
class ORVOLocalStorage {
 public:
  static bool HasKey(std::string_view key);

  static std::int32_t getIntItem(std::string_view key, std::int32_t default_value);
  static float getFloatItem(std::string_view key, float default_value);
  static std::string getStringItem(std::string_view key, std::string_view default_value);
  // Stored as decimal text; absent or empty text gives the default. Throws StorageFormatError for
  // text that is not a decimal 64-bit integer.
  static std::int64_t getLongItem(std::string_view key, std::int64_t default_value);

  static void setIntItem(std::string_view key, std::int32_t value);
  static void setFloatItem(std::string_view key, float value);
  static void setStringItem(std::string_view key, std::string_view value);
  static void setLongItem(std::string_view key, std::int64_t value);

  static void DeleteKey(std::string_view key);
  // Removes every key of the store, the game's save record included.
  static void DeleteAll();
};

}  // namespace OrvoAdComponent
