// Device facts: platform names, language from tags and locales, memory, screen, vibration.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/java_bridge.hpp"

namespace rr {
namespace {

using L = SystemLanguage;

TEST(Device, LanguageFromTagsLocalesAndNames) {
  // Separator, letter case and anything after "." or "@" must not matter. For Chinese the script
  // or region picks the variant, and a bare "zh" stays general. "C" and "POSIX" name no language
  // and count as English.
  const std::vector<std::pair<const char*, SystemLanguage>> cases = {
      {"zh", L::Chinese},
      {"zh-CN", L::ChineseSimplified},
      {"zh_CN.UTF-8", L::ChineseSimplified},
      {"zh-Hans-CN", L::ChineseSimplified},
      {"zh_SG", L::ChineseSimplified},
      {"zh-TW", L::ChineseTraditional},
      {"zh_HK.UTF-8", L::ChineseTraditional},
      {"zh-Hant", L::ChineseTraditional},
      {"zh_TW.UTF-8@radical", L::ChineseTraditional},
      {"ja_JP.UTF-8", L::Japanese},
      {"en_US", L::English},
      {"EN", L::English},
      {"C", L::English},
      {"C.UTF-8", L::English},
      {"POSIX", L::English},
      {"nb_NO", L::Norwegian},
      {"pt-BR", L::Portuguese},
      {"ChineseTraditional", L::ChineseTraditional},
      {"japanese", L::Japanese},
      {"xx-YY", L::Unknown},
      {"", L::Unknown},
  };
  for (const auto& [tag, language] : cases)
    EXPECT_EQ(Device::languageFromTag(tag), language)
        << '"' << tag << "\" gave " << Device::languageName(Device::languageFromTag(tag));
}

TEST(Device, OverrideWinsOverTheEnvironment) {
  const char* oldLang = std::getenv("LANG");
  // Copied before the first setenv, because changing the environment may invalidate the pointer
  // from getenv.
  std::string savedLang = oldLang ? oldLang : "";
  // Set but empty must count as not set, otherwise LANG would never be reached.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "", 1);
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Device::systemLanguage(), L::Japanese);
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(Device::systemLanguage(), L::ChineseTraditional) << "LC_ALL comes before LANG";
  Device::setLanguageOverride("en");
  EXPECT_EQ(Device::systemLanguage(), L::English);
  log::Capture capture;
  // An unknown name is logged but still takes effect: the answer becomes Unknown and does not fall
  // back to the environment.
  Device::setLanguageOverride("klingon");
  EXPECT_TRUE(capture.contains("klingon"));
  EXPECT_EQ(Device::systemLanguage(), L::Unknown);
  // Removes the override, so LC_ALL decides again.
  Device::setLanguageOverride("");
  EXPECT_EQ(Device::systemLanguage(), L::ChineseTraditional);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // A variable that did not exist before is removed, not left behind as an empty one.
  if (oldLang)
    setenv("LANG", savedLang.c_str(), 1);
  else
    unsetenv("LANG");
}

TEST(Device, PlatformByName) {
  // Names and parsing must be inverses, so a new kind needs an entry in both.
  for (PlatformKind kind : {PlatformKind::Editor, PlatformKind::Android, PlatformKind::Linux})
    EXPECT_EQ(Device::parsePlatform(Device::platformName(kind)), kind);
  EXPECT_EQ(Device::parsePlatform("ios"), std::nullopt);
  log::Capture capture;
  // A refused name returns false and is quoted in the log.
  EXPECT_FALSE(Device::configurePlatform("ios"));
  EXPECT_TRUE(capture.contains("'ios'"));
  EXPECT_TRUE(Device::configurePlatform("android"));
  EXPECT_EQ(Device::platform(), PlatformKind::Android);
  // The platform is kept between calls, so the test ends with Editor for the tests that follow in
  // this process.
  EXPECT_TRUE(Device::configurePlatform("editor"));
  EXPECT_EQ(Device::platform(), PlatformKind::Editor);
}

TEST(Device, MemoryScreenAndVibration) {
  EXPECT_GT(Device::systemMemoryMiB(), 256);
  Device::setSystemMemoryOverride(5734);
  EXPECT_EQ(Device::systemMemoryMiB(), 5734);
  // Without a value the override is lifted and the measured memory counts again.
  Device::setSystemMemoryOverride(std::nullopt);

  // The screen size comes from the engine's input although Device is never given the engine, so
  // one must exist for this part.
  Engine engine;
  engine.input().setScreenSize(720, 1280);
  EXPECT_EQ(Device::screenWidth(), 720);
  EXPECT_EQ(Device::screenHeight(), 1280);

  log::Capture capture;
  // Compared with an earlier reading, as other tests in the process may have raised the count
  // already.
  int before = Device::vibrationCount();
  Device::vibrate();
  EXPECT_EQ(Device::vibrationCount(), before + 1);
  EXPECT_TRUE(capture.contains("vibration"));
}

}  // namespace
}  // namespace rr
