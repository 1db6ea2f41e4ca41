/*
 * Checks how SDK settings are taken in, stored and shown. Single values go through
 * applyOrvoSetting, which validates and normalises one key, and whole files through
 * applyOrvoSettingsJson, which applies the members of one object in turn. Both report a refusal by
 * throwing OrvoSettingsError, with a text that begins with the source passed in, such as --set or
 * a file name. Secret values must appear neither in these errors nor in what shownOrvoSetting
 * returns. Each case starts from a fresh OrvoSettings, so no value carries over to the next.
 */
#include "sdk/core/orvo_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.hpp"
#include "tests/support/throws_with.hpp"

namespace OrvoAdComponent {
namespace {

using rr::test::throwsWith;

// The secrets and the API address must come from outside. The file server has a usable default, a
// folder below the data root, so files can be found without a network.
TEST(OrvoSettingsTest, NothingSecretIsBuiltIn) {
  OrvoSettings defaults;
  EXPECT_EQ(defaults.aesPassword, "");
  EXPECT_EQ(defaults.aesIvBase64, "");
  EXPECT_EQ(defaults.aesSaltBase64, "");
  EXPECT_EQ(defaults.apiBaseUrl, "");
  EXPECT_EQ(defaults.fileServerBaseUrl, "data:OrvoConfig/FileServer/");
  EXPECT_EQ(defaults.channel, "test");
}

TEST(OrvoSettingsTest, AcceptsWellFormedValuesAndNormalisesBases) {
  rr::test::TempDir dir;
  // The ca_file case needs a file that can be opened. One header line is enough, so the contents
  // are not checked as a certificate here. The temporary stream closes at the end of the
  // statement, before the file is looked for.
  std::ofstream(dir / "ca.pem") << "-----BEGIN CERTIFICATE-----\n";
  struct Case {
    const char* key;
    std::string value;
    std::string stored;
    // A pointer to member lets one loop check a different field for each case. It works because
    // the settings are kept as strings, numbers included: a delay of 2.5 is stored as the text
    // "2.5".
    std::string OrvoSettings::*field;
  } cases[] = {
      {"api_base_url", "https://api.example.com/v1", "https://api.example.com/v1/",
       &OrvoSettings::apiBaseUrl},
      {"api_base_url", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/", &OrvoSettings::apiBaseUrl},
      {"api_base_url", "", "", &OrvoSettings::apiBaseUrl},
      {"file_server_base_url", "https://cdn.example.com", "https://cdn.example.com/",
       &OrvoSettings::fileServerBaseUrl},
      {"file_server_base_url", "data:Mirror", "data:Mirror/", &OrvoSettings::fileServerBaseUrl},
      {"aes_password", "abcdefgh12345678", "abcdefgh12345678", &OrvoSettings::aesPassword},
      {"aes_iv", "Tq2wNcZx8pLm5hVb3sDe6A==", "Tq2wNcZx8pLm5hVb3sDe6A==", &OrvoSettings::aesIvBase64},
      {"aes_salt", "Wd9rKf3LoB6mXz1cQv7yHg==", "Wd9rKf3LoB6mXz1cQv7yHg==", &OrvoSettings::aesSaltBase64},
      {"ca_file", (dir / "ca.pem").string(), (dir / "ca.pem").string(), &OrvoSettings::caFile},
      {"channel", "oppo", "oppo", &OrvoSettings::channel},
      {"simulator_video", "nofill", "nofill", &OrvoSettings::simulatorVideo},
      {"simulator_video_delay", "2.5", "2.5", &OrvoSettings::simulatorVideoDelay},
      {"simulator_java_class", "missing", "missing", &OrvoSettings::simulatorJavaClass},
      {"simulator_banner_height", "180", "180", &OrvoSettings::simulatorBannerHeight},
      {"simulator_banner_height", "", "", &OrvoSettings::simulatorBannerHeight},
  };
  // Bases end in exactly one slash: v1 becomes v1/, while an address that already ends in one
  // stays as it is. An empty API address is accepted and gets no slash.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    OrvoSettings settings;
    applyOrvoSetting(settings, c.key, c.value, "--set");
    EXPECT_EQ(settings.*c.field, c.stored);
  }
}

// Each refusal must tell the user which key is wrong. The data: cases guard the rule that the
// folder stays below the data root, so both a .. step and an absolute path are refused. AAAA is
// valid Base64 but too short: 4 characters of 6 bits give 24 bits, which is 3 bytes and not 16.
TEST(OrvoSettingsTest, RefusesMalformedValuesNamingKeyAndSource) {
  struct Case {
    const char* key;
    const char* value;
    // Most of these are only a part of the full text, so the match must be on a fragment; the
    // first and last also pin the source at the start.
    const char* message;
  } cases[] = {
      {"api_base_url", "ftp://example.com/",
       "--set: setting 'api_base_url' is not an http:// or https:// URL"},
      {"api_base_url", "https://", "setting 'api_base_url' is not an http"},
      {"api_base_url", "http://a b/", "setting 'api_base_url' is not an http"},
      {"file_server_base_url", "data:../etc/",
       "setting 'file_server_base_url' is not a folder of the data root"},
      {"file_server_base_url", "data:/abs/", "is not a folder of the data root"},
      {"file_server_base_url", "/srv/privacy/", "setting 'file_server_base_url' is not an http"},
      {"aes_password", "short", "setting 'aes_password' must be 16 printable ASCII characters (got 5)"},
      {"aes_iv", "AAAA", "setting 'aes_iv' must be 16 bytes as Base64 (got 3 bytes)"},
      {"aes_salt", "not base64!", "setting 'aes_salt' is not valid Base64"},
      {"ca_file", "/no/such/ca.pem", "setting 'ca_file' names a file that cannot be read: '/no/such/ca.pem'"},
      {"channel", "two words", "setting 'channel' must be 1 to 64 letters"},
      {"channel", "", "setting 'channel' must be 1 to 64 letters"},
      {"simulator_video", "maybe",
       "setting 'simulator_video' must be one of success, failure, closed, nofill (got 'maybe')"},
      {"simulator_video_delay", "-1",
       "setting 'simulator_video_delay' must be a number of seconds from 0 to 600"},
      {"simulator_video_delay", "1s", "setting 'simulator_video_delay' must be a number of seconds"},
      {"simulator_java_class", "", "setting 'simulator_java_class' must be one of present, missing"},
      {"simulator_banner_height", "-5",
       "setting 'simulator_banner_height' must be a number of pixels from 0 to 4000 or empty"},
      {"simulator_banner_height", "tall", "setting 'simulator_banner_height' must be a number of pixels"},
      {"api_url", "x", "--set: unknown setting 'api_url' (known: api_base_url, file_server_base_url"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    OrvoSettings settings;
    EXPECT_TRUE(throwsWith<OrvoSettingsError>([&] { applyOrvoSetting(settings, c.key, c.value, "--set"); },
                                              c.message));
  }
}

// One value fails for all three keys: it has 18 characters where the password needs 16, and its
// hyphens are not in the standard Base64 alphabet. A message may give the length or the reason,
// but not the text, since errors tend to end up in logs.
TEST(OrvoSettingsTest, ErrorsAboutSecretsNeverQuoteTheValue) {
  const char* secretKeys[] = {"aes_password", "aes_iv", "aes_salt"};
  for (const char* key : secretKeys) {
    OrvoSettings settings;
    try {
      applyOrvoSetting(settings, key, "hunter2-the-secret", "--set");
      // Without this line a key that accepted the value would skip the catch block and pass
      // unnoticed.
      ADD_FAILURE() << key << " took a malformed value";
    } catch (const OrvoSettingsError& e) {
      EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    }
  }
}

// Members are applied in the order of the text, a repeated key included, so the second
// api_base_url wins and gets its slash like any other value. The parser must not drop or reorder
// members before they are applied.
TEST(OrvoSettingsTest, ReadsAFileOfMembersInOrderAndRefusesWhatItCannotTake) {
  OrvoSettings settings;
  applyOrvoSettingsJson(
      settings,
      R"({"api_base_url": "http://a.example/", "channel": "huawei", "api_base_url": "http://b.example"})",
      "settings file s.json");
  EXPECT_EQ(settings.apiBaseUrl, "http://b.example/");
  EXPECT_EQ(settings.channel, "huawei");

  // From top to bottom: cut-off JSON, an array at the top level, an unknown key, a value that is a
  // list, and a bad member after a good one. The last shows that an error names the member that
  // failed, not the first one.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"channel\": ", "settings file s.json: not JSON"},
      {"[1, 2]", "settings file s.json: must hold one JSON object of settings"},
      {R"({"chanel": "x"})", "settings file s.json: unknown setting 'chanel'"},
      {R"({"channel": ["x"]})",
       "settings file s.json: setting 'channel' must be a string, number or boolean"},
      {R"({"channel": "ok", "aes_iv": "AAAA"})", "settings file s.json: setting 'aes_iv' must be 16 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OrvoSettings other;
    EXPECT_TRUE(throwsWith<OrvoSettingsError>(
        [&] { applyOrvoSettingsJson(other, c.text, "settings file s.json"); }, c.message));
  }
}

// Walks the full key table, so a key added later is covered by the leak check at the end of the
// loop without a change here.
TEST(OrvoSettingsTest, ShowsSecretsMaskedAndUnsetValuesAsSuch) {
  OrvoSettings settings;
  settings.aesPassword = "abcdefgh12345678";
  settings.apiBaseUrl = "https://api.example.com/";
  for (const OrvoSettingKey& key : orvoSettingKeys()) {
    std::string shown = shownOrvoSetting(settings, key);
    if (key.name == "aes_password") {
      // The mask has eight stars for a password of sixteen characters, so it does not give away
      // the length.
      EXPECT_EQ(shown, "******** (set, hidden)");
    } else if (key.name == "aes_iv") {
      EXPECT_EQ(shown, "(not set)");
    } else if (key.name == "api_base_url") {
      EXPECT_EQ(shown, "https://api.example.com/");
    }
    // Looks for just the first half of the password and under each key, so a partly masked value
    // or one shown under the wrong name fails too.
    EXPECT_EQ(shown.find("abcdefgh"), std::string::npos) << key.name;
  }
}

}  // namespace
}  // namespace OrvoAdComponent
