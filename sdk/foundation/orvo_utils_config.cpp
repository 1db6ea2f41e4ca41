// Typed getters of the active configuration, with their defaults and log texts.
#include <string>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "sdk/foundation/orvo_text.hpp"
#include "sdk/foundation/orvo_utils.hpp"

namespace OrvoAdComponent {
namespace {

// A member holding JSON null counts as absent: it has no text a getter could read.
const rr::Json* presentValue(std::string_view key) {
  // The result points into the shared configuration, not to a copy, so a getter must finish with
  // it before configJsonData is replaced.
  const std::shared_ptr<rr::Json>& data = OrvoUtils::configJsonData;
  // With no configuration, or one whose top level is not an object, each key counts as absent and
  // the getters fall back to their defaults.
  if (!data || !data->is_object()) return nullptr;
  auto it = data->find(std::string(key));
  if (it == data->end() || it->is_null()) return nullptr;
  return &*it;
}

void logPresent(std::string_view key, std::string_view text) {
  OrvoUtils::showLog(rr::format("服务器包含字段: {}，返回值: {}", key, text));
}

void logAbsent(std::string_view key, std::string_view defaultText) {
  OrvoUtils::showLog(rr::format("服务器不包含字段: {}，返回默认值: {}", key, defaultText));
}

// Being noreturn, it lets the getters dereference their parsed optional right after the check that
// calls it.
[[noreturn]] void formatError(std::string_view key, std::string_view text, std::string_view kind) {
  throw OrvoFormatError(
      rr::format("configuration value \"{}\" of the key \"{}\" is not {}", text, key, kind));
}

}  // namespace

// A key that holds JSON null gives false here, the same as a missing key, and so does any key in
// ads-off mode.
bool OrvoUtils::checkConfigHashKey(std::string_view key) { return openAd && presentValue(key) != nullptr; }

// Only an absent or null member yields the default: a present empty string comes back as "".
std::string OrvoUtils::getConfigStrValue(std::string_view key, std::string_view defaultValue) {
  if (!openAd) return std::string(defaultValue);
  const rr::Json* value = presentValue(key);
  if (!value) {
    logAbsent(key, defaultValue);
    return std::string(defaultValue);
  }
  std::string text = rr::jsonValueText(*value);
  logPresent(key, text);
  return text;
}

// An absent key is harmless and gives the default, but a present value that parseInt32 rejects
// throws. The "present" line is logged after parsing, so it appears only for values that were
// really returned.
int OrvoUtils::getConfigIntValue(std::string_view key, int defaultValue) {
  if (!openAd) return defaultValue;
  const rr::Json* value = presentValue(key);
  if (!value) {
    logAbsent(key, std::to_string(defaultValue));
    return defaultValue;
  }
  std::string text = rr::jsonValueText(*value);
  std::optional<std::int32_t> parsed = parseInt32(text);
  if (!parsed) formatError(key, text, "an integer");
  logPresent(key, text);
  return *parsed;
}

float OrvoUtils::getConfigFloatValue(std::string_view key, float defaultValue) {
  if (!openAd) return defaultValue;
  const rr::Json* value = presentValue(key);
  if (!value) {
    logAbsent(key, floatText(defaultValue));
    return defaultValue;
  }
  std::string text = rr::jsonValueText(*value);
  std::optional<float> parsed = parseFloat(text);
  if (!parsed) formatError(key, text, "a number");
  logPresent(key, text);
  return *parsed;
}

// Follows the integer getter's path: default when absent, exception when unreadable.
bool OrvoUtils::getConfigBooleanValue(std::string_view key, bool defaultValue) {
  if (!openAd) return defaultValue;
  const rr::Json* value = presentValue(key);
  if (!value) {
    logAbsent(key, rr::boolText(defaultValue));
    return defaultValue;
  }
  std::string text = rr::jsonValueText(*value);
  std::optional<bool> parsed;
  // The exact lower-case words are settled here; parseBool decides about any other text, and its
  // empty result leads to the exception.
  if (text == "true")
    parsed = true;
  else if (text == "false")
    parsed = false;
  else
    parsed = parseBool(text);
  if (!parsed) formatError(key, text, "a boolean");
  logPresent(key, text);
  return *parsed;
}

// Hands out a copy, so the caller may keep or change it without touching the active configuration.
// The doubled braces in the log text print as {}.
rr::Json OrvoUtils::getConfigJsonArryValue(std::string_view key) {
  if (!openAd) return rr::Json();
  const rr::Json* value = presentValue(key);
  if (!value) {
    showLog(rr::format("服务器不包含字段: {}，返回默认值json: {{}}", key));
    return rr::Json();
  }
  logPresent(key, rr::jsonValueText(*value));
  return *value;
}

// Null becomes "" rather than the text "null". The replace handler swaps invalid UTF-8 for a
// replacement character, where the default handler would throw.
std::string OrvoUtils::jsonText(const rr::Json& value) {
  return value.is_null() ? std::string() : value.dump(-1, ' ', false, rr::Json::error_handler_t::replace);
}

}  // namespace OrvoAdComponent
