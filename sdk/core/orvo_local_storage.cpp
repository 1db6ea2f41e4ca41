// Every write saves the store at once, so a value survives the process being killed right after.
#include "sdk/core/orvo_local_storage.hpp"

#include <charconv>

#include "engine/log/format.hpp"
#include "engine/platform/preference_store.hpp"

namespace OrvoAdComponent {

namespace {

rr::PreferenceStore& store() { return rr::PreferenceStore::shared(); }

// The store logs a failed save itself and keeps the change pending for the next one.
void saveNow() { store().save(); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Decimal text as the invariant culture reads it: white space around, an optional sign, digits; false
// for anything else or a value outside 64 bits.
bool parseLong(std::string_view text, std::int64_t& value) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but not a plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ORVOLocalStorage::HasKey(std::string_view key) { return store().hasKey(key); }

std::int32_t ORVOLocalStorage::getIntItem(std::string_view key, std::int32_t default_value) {
  return store().getInt(key, default_value);
}

float ORVOLocalStorage::getFloatItem(std::string_view key, float default_value) {
  return store().getFloat(key, default_value);
}

std::string ORVOLocalStorage::getStringItem(std::string_view key, std::string_view default_value) {
  return store().getString(key, default_value);
}

std::int64_t ORVOLocalStorage::getLongItem(std::string_view key, std::int64_t default_value) {
  std::string text = store().getString(key, "");
  if (text.empty()) return default_value;
  std::int64_t value = 0;
  if (!parseLong(text, value))
    throw StorageFormatError(
        rr::format("stored value of \"{}\" is not a decimal 64-bit integer: \"{}\"", std::string(key), text));
  return value;
}

void ORVOLocalStorage::setIntItem(std::string_view key, std::int32_t value) {
  store().setInt(key, value);
  saveNow();
}

void ORVOLocalStorage::setFloatItem(std::string_view key, float value) {
  store().setFloat(key, value);
  saveNow();
}

void ORVOLocalStorage::setStringItem(std::string_view key, std::string_view value) {
  store().setString(key, value);
  saveNow();
}

void ORVOLocalStorage::setLongItem(std::string_view key, std::int64_t value) {
  store().setString(key, std::to_string(value));
  saveNow();
}

void ORVOLocalStorage::DeleteKey(std::string_view key) {
  store().deleteKey(key);
  saveNow();
}

void ORVOLocalStorage::DeleteAll() {
  store().deleteAll();
  saveNow();
}

}  // namespace OrvoAdComponent
