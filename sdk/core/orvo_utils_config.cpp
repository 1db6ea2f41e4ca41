// Typed getters of the active configuration, with their defaults and log texts.
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/core/orvo_json.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/orvo_utils_core.hpp"

namespace OrvoAdComponent {
namespace {

// A member holding JSON null counts as absent: it has no text a getter could read.
const rr::Json* presentValue(std::string_view key) {
  const std::shared_ptr<rr::Json>& data = OrvoUtilsCore::configJsonData;
  return data ? presentMember(*data, key) : nullptr;
}

// The boolean rule: exactly "true" or "false", else "True"/"False" in any letter case.
std::optional<bool> parseConfigBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return parseBool(text);
}

// Whether the bad value of `key` in the active configuration was logged already: once per key and
// configuration, so that a getter called every frame does not flood the log.
bool firstComplaintAbout(std::string_view key) {
  static std::shared_ptr<rr::Json> complainedOf;
  static std::set<std::string, std::less<>> keys;
  if (complainedOf != OrvoUtilsCore::configJsonData) {
    complainedOf = OrvoUtilsCore::configJsonData;
    keys.clear();
  }
  return keys.insert(std::string(key)).second;
}

// One getter: the default (logged) when the key is absent, else the value's text read by `parse`. A text
// that does not read is the server's fault, not the caller's: it is logged once and the default used.
template <class T, class Parse>
T readValue(std::string_view key, T defaultValue, std::string_view defaultText, Parse parse,
            const char* kind) {
  if (!OrvoUtilsCore::openAd) return defaultValue;
  const rr::Json* value = presentValue(key);
  if (!value) {
    OrvoUtilsCore::showLog(rr::format("服务器不包含字段: {}，返回默认值: {}", key, defaultText));
    return defaultValue;
  }
  std::string text = rr::jsonValueText(*value);
  std::optional<T> parsed;
  if constexpr (std::is_invocable_v<Parse, const std::string&>)
    parsed = parse(text);
  else
    parsed = parse(text, nullptr);
  if (!parsed) {
    if (firstComplaintAbout(key))
      OrvoUtilsCore::showLog(
          rr::format("configuration value \"{}\" of the key \"{}\" is not {}; using the default {}",
                     rr::outsideText(text), key, kind, defaultText),
          OrvoLogType::Error);
    return defaultValue;
  }
  OrvoUtilsCore::showLog(rr::format("服务器包含字段: {}，返回值: {}", key, text));
  return *parsed;
}

}  // namespace

bool OrvoUtilsCore::checkConfigHashKey(std::string_view key) {
  return openAd && presentValue(key) != nullptr;
}

std::string OrvoUtilsCore::getConfigStrValue(std::string_view key, std::string_view defaultValue) {
  return readValue<std::string>(
      key, std::string(defaultValue), defaultValue,
      [](std::string text) { return std::optional(std::move(text)); }, "a text");
}

int OrvoUtilsCore::getConfigIntValue(std::string_view key, int defaultValue) {
  return readValue<int>(key, defaultValue, std::to_string(defaultValue), parseInt32, "an integer");
}

float OrvoUtilsCore::getConfigFloatValue(std::string_view key, float defaultValue) {
  return readValue<float>(key, defaultValue, floatText(defaultValue), parseFloat, "a number");
}

bool OrvoUtilsCore::getConfigBooleanValue(std::string_view key, bool defaultValue) {
  return readValue<bool>(key, defaultValue, rr::boolText(defaultValue), parseConfigBool, "a boolean");
}

rr::Json OrvoUtilsCore::getConfigJsonArryValue(std::string_view key) {
  if (!openAd) return rr::Json();
  const rr::Json* value = presentValue(key);
  if (!value) {
    showLog(rr::format("服务器不包含字段: {}，返回默认值json: {{}}", key));
    return rr::Json();
  }
  showLog(rr::format("服务器包含字段: {}，返回值: {}", key, rr::jsonValueText(*value)));
  return *value;
}

std::string OrvoUtilsCore::jsonText(const rr::Json& value) {
  return value.is_null() ? std::string() : value.dump(-1, ' ', false, rr::Json::error_handler_t::replace);
}

}  // namespace OrvoAdComponent
