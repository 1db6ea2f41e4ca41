/*
 * Checks how deployment settings are gathered from a JSON file and from KEY=VALUE lines, how bad
 * input is refused, and how the result is printed. The settings live in one process-wide
 * OrvoSettings object, so the fixture resets it around each test and points XDG_CONFIG_HOME at a
 * temporary folder, which keeps a real user's file out of the results. A test writes a file if it
 * needs one, calls load(), then reads the shared object and the error text.
 */
#include "app/deployment_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sdk/core/orvo_settings.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::app {
namespace {

using OrvoAdComponent::OrvoSettings;

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvoSettings::current() = OrvoSettings{};
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned.
    if (old) oldXdg_ = old;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  }
  void TearDown() override {
    OrvoSettings::current() = OrvoSettings{};
    // A variable that was unset before must be removed again, not set to empty, so the old value
    // is an optional.
    if (oldXdg_)
      ::setenv("XDG_CONFIG_HOME", oldXdg_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  void writeDefaultFile(const std::string& text) {
    std::filesystem::create_directories(dir / "railroller");
    std::ofstream(dir / "railroller" / "settings.json") << text;
  }
  bool load(const SettingsSources& sources) {
    // Emptied first, so a test that loads several times sees only the latest message.
    err.str("");
    return loadDeploymentSettings(sources, err);
  }

  rr::test::TempDir dir;
  std::ostringstream err;

 private:
  std::optional<std::string> oldXdg_;
};

TEST_F(DeploymentSettingsTest, TheDefaultFileLiesBelowTheConfigHome) {
  EXPECT_EQ(defaultSettingsFile(), dir / "railroller" / "settings.json");
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  ::setenv("HOME", dir.path().c_str(), 1);
  // A relative XDG_CONFIG_HOME is passed over in favour of .config below HOME.
  EXPECT_EQ(defaultSettingsFile(), dir / ".config" / "railroller" / "settings.json");
}

TEST_F(DeploymentSettingsTest, CommandLineValuesWinOverTheFileInOrder) {
  writeDefaultFile(R"({"api_base_url": "http://file.example/", "channel": "file"})");
  // The channel is given three times: the file's value yields to "first", and that to "second", as
  // the last one wins.
  ASSERT_TRUE(load({std::nullopt, {"channel=first", "channel=second"}})) << err.str();
  EXPECT_EQ(OrvoSettings::current().apiBaseUrl, "http://file.example/");
  EXPECT_EQ(OrvoSettings::current().channel, "second");
}

TEST_F(DeploymentSettingsTest, AnExplicitFileReplacesTheDefaultOne) {
  writeDefaultFile(R"({"channel": "default"})");
  std::ofstream(dir / "other.json") << R"({"api_base_url": "https://other.example"})";
  ASSERT_TRUE(load({dir / "other.json", {}})) << err.str();
  EXPECT_EQ(OrvoSettings::current().apiBaseUrl, "https://other.example/");
  // "test" is the built-in channel; "default" here would mean that the default file had been read
  // as well.
  EXPECT_EQ(OrvoSettings::current().channel, "test");
}

TEST_F(DeploymentSettingsTest, WithoutAnyFileTheBuiltInValuesHold) {
  // A missing default file is no error, unlike a missing file named explicitly.
  ASSERT_TRUE(load({})) << err.str();
  EXPECT_EQ(OrvoSettings::current().fileServerBaseUrl, "data:OrvoConfig/FileServer/");
  EXPECT_EQ(err.str(), "");
}

TEST_F(DeploymentSettingsTest, AProblemIsOneLineNamingItAndChangesNothing) {
  struct Case {
    std::optional<std::string> defaultFile;
    SettingsSources sources;
    std::string message;
  } cases[] = {
      {std::nullopt,
       {dir / "missing.json", {}},
       "settings file " + (dir / "missing.json").string() + ": no such file"},
      {"{\"channel\": 7,",
       {},
       "settings file " + (dir / "railroller" / "settings.json").string() + ": not JSON"},
      {"{\"colour\": \"red\"}", {}, "unknown setting 'colour'"},
      {std::nullopt, {std::nullopt, {"channel"}}, "--set: expected KEY=VALUE (got 'channel')"},
      {std::nullopt, {std::nullopt, {"=x"}}, "--set: expected KEY=VALUE"},
      {std::nullopt,
       {std::nullopt, {"api_base_url=ftp://x/"}},
       "--set: setting 'api_base_url' is not an http"},
      {"{\"channel\": \"ok\"}", {std::nullopt, {"channel=ok", "nope=1"}}, "--set: unknown setting 'nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, a case with no default file would still read the one left by the case before.
    std::filesystem::remove_all(dir / "railroller");
    if (c.defaultFile) writeDefaultFile(*c.defaultFile);
    // A marker to detect partial changes. The last case has a valid channel=ok ahead of the bad
    // nope=1, and even that must not be applied.
    OrvoSettings::current().channel = "before";
    EXPECT_FALSE(load(c.sources));
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    EXPECT_EQ(OrvoSettings::current().channel, "before");
  }
}

TEST_F(DeploymentSettingsTest, PrintsEveryKeyWithSecretsMasked) {
  writeDefaultFile(R"({"aes_password": "abcdefgh12345678", "aes_iv": "Tq2wNcZx8pLm5hVb3sDe6A=="})");
  std::filesystem::permissions(dir / "railroller" / "settings.json",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(load({std::nullopt, {"api_base_url=http://127.0.0.1:9/"}})) << err.str();
  std::ostringstream out;
  printSettings(out);
  // Both secrets print the same eight stars although they are 16 and 24 characters long, so not
  // even the length shows.
  EXPECT_EQ(out.str(),
            "api_base_url = http://127.0.0.1:9/\n"
            "file_server_base_url = data:OrvoConfig/FileServer/\n"
            "aes_password = ******** (set, hidden)\n"
            "aes_iv = ******** (set, hidden)\n"
            "aes_salt = (not set)\n"
            "ca_file = (not set)\n"
            "channel = test\n"
            "simulator_video = success\n"
            "simulator_video_delay = 1\n"
            "simulator_java_class = present\n"
            "simulator_banner_height = (not set)\n");
}

}  // namespace
}  // namespace rr::app
