// Every write saves the store at once, so a value survives the process being killed right after.
#include "sdk/core/orvo_local_storage.hpp"

#include <optional>

#include "engine/log/format.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/text/number_text.hpp"

namespace OrvoAdComponent {

namespace {

// Passes typed reads and writes on to the one shared preference store. The getters only read,
// while each setter and delete changes the store and then calls saveNow, so callers have no
// separate save step and many writes in a row mean as many saves. 64-bit values take the string
// route: setLongItem writes decimal text that getLongItem parses back.
rr::PreferenceStore& store() { return rr::PreferenceStore::shared(); }

// The store logs a failed save itself and keeps the change pending for the next one.
void saveNow() { store().save(); }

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
  // Empty text counts as not set, so only text with content can throw.
  if (text.empty()) return default_value;
  std::optional<std::int64_t> value = rr::text::parseInt64(text);
  // Text such as "12x" throws instead of giving the default, so a damaged id is not silently taken
  // for a missing one.
  if (!value)
    throw StorageFormatError(
        rr::format("stored value of \"{}\" is not a decimal 64-bit integer: \"{}\"", std::string(key), text));
  return *value;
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
  // 5000000000 does not fit the 32 bits of setInt; as the text "5000000000" it is kept exactly.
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
