// The SDK's deployment settings: the key table, the checks of each value and the settings file.
#include "sdk/core/orvo_settings.hpp"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/crypto.hpp"
#include "engine/text/number_text.hpp"

namespace OrvoAdComponent {
namespace {

// Turns named text values into checked fields of OrvoSettings. The table in orvoSettingKeys ties
// each key to a field, a secrecy flag and a check function that returns the text to store or
// throws OrvoSettingsError. A settings file goes through applyOrvoSettingsJson, which hands each
// member to applyOrvoSetting; that finds the key, runs the check and adds the source and key name
// to an error. The checks therefore word their messages as the end of a sentence, such as "is not
// valid Base64".
bool printableAscii(const std::string& text) {
  for (unsigned char ch : text)
    if (ch < 0x20 || ch > 0x7e) return false;
  return true;
}

// A value quoted in an error message: control characters and long texts would garble the message.
std::string shown(const std::string& value) {
  std::string out;
  for (unsigned char ch : value.substr(0, 200))
    out += (ch < 0x20 || ch == 0x7f) ? '?' : static_cast<char>(ch);
  return value.size() > 200 ? out + "..." : out;
}

// "http://host/..." or "https://host/..." with a host; a missing final "/" is added, as endpoints are
// appended to the base.
std::string checkedHttpBase(const std::string& value) {
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://"})
    if (value.starts_with(scheme)) rest = std::string_view(value).substr(scheme.size());
  if (rest.empty() || rest.front() == '/' || !printableAscii(value) || value.find(' ') != std::string::npos)
    throw OrvoSettingsError(
        rr::format("is not an http:// or https:// URL with a host (got '{}')", shown(value)));
  return value.back() == '/' ? value : value + '/';
}

// Empty is a valid value here and means that no reports are sent; the file server base has no such
// exception.
std::string checkApiBase(const std::string& value) { return value.empty() ? value : checkedHttpBase(value); }

std::string checkFileServerBase(const std::string& value) {
  if (!value.starts_with("data:")) return checkedHttpBase(value);
  // "data:img" ends up as "data:img/", while a bare "data:" stays as it is and means the data root
  // itself. The test for ".." looks at the whole text, so a name like "a..b" is refused too.
  std::string folder = value.substr(5);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // The images are read below the data root only.
  bool escapes = folder.starts_with('/') || folder.find("..") != std::string::npos ||
                 folder.find("//") != std::string::npos || folder.find('\\') != std::string::npos;
  if (escapes || !printableAscii(folder))
    throw OrvoSettingsError(
        rr::format("is not a folder of the data root (data:FOLDER/) (got '{}')", shown(value)));
  return "data:" + folder;
}

// The message gives only the length, as this value is a secret. A new check for a secret key must
// keep to this too, because applyOrvoSetting copies the message into its own error.
std::string checkPassword(const std::string& value) {
  if (value.size() != 16 || !printableAscii(value))
    throw OrvoSettingsError(rr::format("must be 16 printable ASCII characters (got {})", value.size()));
  return value;
}

std::string checkSixteenBytes(const std::string& value) {
  std::string bytes;
  try {
    bytes = rr::crypto::base64Decode(value);
  } catch (const rr::crypto::CryptoError&) {
    throw OrvoSettingsError("is not valid Base64");
  }
  std::size_t size = bytes.size();
  // The decoded bytes were needed only for their length, so they are wiped before either way out,
  // the throw included. The field keeps the Base64 text, not the bytes.
  rr::crypto::wipe(bytes);
  if (size != 16) throw OrvoSettingsError(rr::format("must be 16 bytes as Base64 (got {} bytes)", size));
  return value;
}

std::string checkCaFile(const std::string& value) {
  if (value.empty()) return value;
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing a filesystem
  // error. Opening the file then shows that it can be read, not just that it exists.
  if (!std::filesystem::is_regular_file(value, ec) || !std::ifstream(value))
    throw OrvoSettingsError(rr::format("names a file that cannot be read: '{}'", shown(value)));
  return value;
}

std::string checkChannel(const std::string& value) {
  bool plain = !value.empty() && value.size() <= 64;
  // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
  // can hold for bytes above 0x7f.
  for (unsigned char ch : value)
    if (!std::isalnum(ch) && ch != '_' && ch != '-' && ch != '.') plain = false;
  if (!plain)
    throw OrvoSettingsError(
        rr::format("must be 1 to 64 letters, digits, '_', '-' or '.' (got '{}')", shown(value)));
  return value;
}

// One of the listed words.
std::function<std::string(const std::string&)> oneOf(std::vector<std::string> words) {
  return [words = std::move(words)](const std::string& value) {
    for (const std::string& word : words)
      if (value == word) return value;
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : ", ") + word;
    throw OrvoSettingsError(rr::format("must be one of {} (got '{}')", list, shown(value)));
  };
}

std::string checkDelaySeconds(const std::string& value) {
  std::optional<float> seconds = rr::text::parseFloat(value);
  if (!seconds || !(*seconds >= 0 && *seconds <= 600))
    throw OrvoSettingsError(rr::format("must be a number of seconds from 0 to 600 (got '{}')", shown(value)));
  return value;
}

std::string checkBannerHeight(const std::string& value) {
  if (value.empty()) return value;
  std::optional<float> height = rr::text::parseFloat(value);
  if (!height || !(*height >= 0 && *height <= 4000))
    throw OrvoSettingsError(
        rr::format("must be a number of pixels from 0 to 4000 or empty (got '{}')", shown(value)));
  return value;
}

// The pointer leads into the static key table, so it stays valid after the call; null means an
// unknown key.
const OrvoSettingKey* findKey(std::string_view name) {
  for (const OrvoSettingKey& key : orvoSettingKeys())
    if (key.name == name) return &key;
  return nullptr;
}

std::string knownKeys() {
  std::string names;
  for (const OrvoSettingKey& key : orvoSettingKeys())
    names += (names.empty() ? "" : ", ") + std::string(key.name);
  return names;
}

}  // namespace

OrvoSettings& OrvoSettings::current() {
  static OrvoSettings settings;
  return settings;
}

const std::vector<OrvoSettingKey>& orvoSettingKeys() {
  static const std::vector<OrvoSettingKey> keys = {
      {"api_base_url", "Base URL of the publisher's API server (http:// or https://); empty: no reports",
       false, &OrvoSettings::apiBaseUrl, checkApiBase},
      {"file_server_base_url",
       "Base URL of the publisher's file server for the privacy images (http://, https:// or data:FOLDER/)",
       false, &OrvoSettings::fileServerBaseUrl, checkFileServerBase},
      {"aes_password", "Report cipher password, 16 ASCII characters (secret)", true,
       &OrvoSettings::aesPassword, checkPassword},
      {"aes_iv", "Report cipher initialisation vector, 16 bytes as Base64 (secret)", true,
       &OrvoSettings::aesIvBase64, checkSixteenBytes},
      {"aes_salt", "Report cipher key salt, 16 bytes as Base64 (secret)", true, &OrvoSettings::aesSaltBase64,
       checkSixteenBytes},
      {"ca_file", "PEM file of the certificates HTTPS trusts instead of the system's; empty: the system's",
       false, &OrvoSettings::caFile, checkCaFile},
      {"channel", "Channel sent with the editor's reports", false, &OrvoSettings::channel, checkChannel},
      {"simulator_video",
       "How the simulated Java side (--platform android) ends each rewarded video: success, failure, closed, "
       "nofill",
       false, &OrvoSettings::simulatorVideo, oneOf({"success", "failure", "closed", "nofill"})},
      {"simulator_video_delay",
       "Seconds of the engine's real time a simulated rewarded video plays (0 to 600)", false,
       &OrvoSettings::simulatorVideoDelay, checkDelaySeconds},
      {"simulator_java_class",
       "Whether the simulated Java class exists (--platform android): present, missing", false,
       &OrvoSettings::simulatorJavaClass, oneOf({"present", "missing"})},
      {"simulator_banner_height",
       "Height in pixels the simulated Java side (--platform android) reports for each banner it shows (0 "
       "to 4000); empty: no height in the report",
       false, &OrvoSettings::simulatorBannerHeight, checkBannerHeight},
  };
  return keys;
}

void applyOrvoSetting(OrvoSettings& settings, std::string_view key, const std::string& value,
                      std::string_view where) {
  const OrvoSettingKey* found = findKey(key);
  if (!found)
    throw OrvoSettingsError(
        rr::format("{}: unknown setting '{}' (known: {})", where, shown(std::string(key)), knownKeys()));
  try {
    // The field is assigned only after the check has returned, so a refused value leaves the
    // previous one in place.
    settings.*found->field = found->check(value);
  } catch (const OrvoSettingsError& e) {
    // The checks of secrets never put the value into their message.
    throw OrvoSettingsError(rr::format("{}: setting '{}' {}", where, key, e.what()));
  }
}

// Members are applied one at a time and not undone: if one throws, those handled before it stay
// set.
void applyOrvoSettingsJson(OrvoSettings& settings, const std::string& text, std::string_view where) {
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(text, &error);
  if (!parsed) throw OrvoSettingsError(rr::format("{}: not JSON: {}", where, error));
  if (!parsed->is_object())
    throw OrvoSettingsError(rr::format("{}: must hold one JSON object of settings", where));
  for (const auto& [key, value] : parsed->items()) {
    // Numbers and booleans become their JSON text, so 2.5 reaches the check as "2.5". A null,
    // array or object is an error for a known key; under an unknown key the empty text goes on to
    // applyOrvoSetting, which reports the key as unknown.
    std::string valueText;
    if (value.is_string())
      valueText = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      valueText = value.dump();
    else if (findKey(key))
      throw OrvoSettingsError(rr::format("{}: setting '{}' must be a string, number or boolean", where, key));
    applyOrvoSetting(settings, key, valueText, where);
  }
}

std::string shownOrvoSetting(const OrvoSettings& settings, const OrvoSettingKey& key) {
  const std::string& value = settings.*key.field;
  // Tested before the secret flag, so an unset secret shows as "(not set)" and the mask appears
  // only for one that has a value. The mask has a fixed length and does not give away the real
  // one.
  if (value.empty()) return "(not set)";
  if (key.secret) return "******** (set, hidden)";
  return value;
}

}  // namespace OrvoAdComponent
