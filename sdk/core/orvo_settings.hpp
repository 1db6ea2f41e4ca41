// Deployment settings of the SDK: the publisher's servers, the payload cipher's values, the CA file and the
// channel, each under one key; read from a settings file and from the command line.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OrvoAdComponent {

// A setting that cannot be taken; the message names the key (and where it came from) and the problem.
class OrvoSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Both sides of an exchange must agree on the cipher values. They are secrets of the publisher: nothing
// prints or logs them, and there is no built-in value (a build that has none configured cannot encrypt).
struct OrvoSettings {
  // The shipped privacy images: a "data:" base names a folder of the data root.
  static constexpr std::string_view kShippedFileServer = "data:OrvoConfig/FileServer/";

  // Base URL of the publisher's API server, ending in "/"; empty means no server is configured.
  std::string apiBaseUrl;
  // Base URL of the publisher's file server (privacy images), ending in "/": http(s) or a "data:" folder.
  std::string fileServerBaseUrl = std::string(kShippedFileServer);
  std::string aesPassword;    // 16 ASCII characters
  std::string aesIvBase64;    // 16 bytes as Base64
  std::string aesSaltBase64;  // 16 bytes as Base64
  // PEM certificates the SDK's HTTPS requests trust instead of the system's (a private server); empty: the
  // system's. Peers are always verified.
  std::string caFile;
  // Sent as "channel" with every editor report.
  std::string channel = "test";
  // The simulated Java side of a desktop run under --platform android: how each rewarded video ends
  // ("success", "failure", "closed" before the end, "nofill"), after how many seconds of the engine's real
  // time, and whether the Java class exists at all ("present", "missing").
  std::string simulatorVideo = "success";
  std::string simulatorVideoDelay = "1";
  std::string simulatorJavaClass = "present";
  // The height in pixels it reports for each banner it shows (as a device's ad network does); empty: the
  // report carries no height.
  std::string simulatorBannerHeight;

  // The settings of this process (the command line or a test sets them before the SDK starts).
  static OrvoSettings& current();
};

// One key of the settings file and of `--set KEY=VALUE`.
struct OrvoSettingKey {
  std::string_view name;
  std::string_view help;
  bool secret;
  std::string OrvoSettings::*field;
  // Returns the value to store, or throws OrvoSettingsError with the problem (without the key).
  std::function<std::string(const std::string& value)> check;
};

// Every key, in the order `tool settings` prints them.
const std::vector<OrvoSettingKey>& orvoSettingKeys();

// Takes one value; `where` names its source ("--set", a file) for the error message.
void applyOrvoSetting(OrvoSettings& settings, std::string_view key, const std::string& value,
                      std::string_view where);
// Takes a settings file's text: one JSON object whose members are keys (strings, numbers or booleans).
void applyOrvoSettingsJson(OrvoSettings& settings, const std::string& text, std::string_view where);
// The value as `tool settings` shows it: secrets are masked, unset values say so.
std::string shownOrvoSetting(const OrvoSettings& settings, const OrvoSettingKey& key);

}  // namespace OrvoAdComponent
