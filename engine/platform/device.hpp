// Facts about the device the game runs on: platform kind, system language, memory, screen, vibration.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

enum class PlatformKind { Editor, Android, Linux };

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown
};

class Device {
 public:
  // Chosen by the command line (--platform); the editor by default.
  static PlatformKind platform();
  static void setPlatform(PlatformKind kind);
  // "editor", "android", "linux"; nothing for other texts.
  static std::optional<PlatformKind> parsePlatform(std::string_view name);
  static const char* platformName(PlatformKind kind);
  // Sets the platform by name; false (logged) for an unknown name. The Java side of "android" is
  // whatever host the layers above register with JavaBridge.
  static bool configurePlatform(std::string_view name);

  // The override (--language) when set, else the environment's locale (LC_ALL, LC_MESSAGES, LANG).
  static SystemLanguage systemLanguage();
  // A language tag ("zh-CN", "zh_TW.UTF-8", "ja") or a language name ("ChineseTraditional"); empty
  // returns to the environment. An unknown tag is logged and reads as Unknown.
  static void setLanguageOverride(std::string tag);
  static SystemLanguage languageFromTag(std::string_view tag);
  static const char* languageName(SystemLanguage language);

  // Physical memory in MiB (an override for tests when set).
  static int systemMemoryMiB();
  static void setSystemMemoryOverride(std::optional<int> mebibytes);

  // The screen size the game reads, in pixels.
  static int screenWidth();
  static int screenHeight();

  // The device's default vibration; a desktop has no vibrator, so it is logged and counted.
  static void vibrate();
  // A vibration of this many milliseconds (the system vibrator service's own call); logged and counted too.
  static void vibrate(std::int64_t milliseconds);
  static int vibrationCount();
  // The duration of the last vibration, or nothing when it was the default one (or none came yet).
  static std::optional<std::int64_t> lastVibrationMilliseconds();
};

}  // namespace rr
