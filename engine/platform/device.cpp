// Device facts from the command line, the environment and the operating system.
#include "engine/platform/device.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {

// Keeps device settings in one process-wide State and answers queries from it, using an override
// when one is set and otherwise the locale variables or sysconf. Language texts from either source
// pass through languageFromTag, which searches one table by name and then by code, with Chinese
// split further by script or region. Vibrations drive no hardware: they update the count and last
// duration in State and write a log line.
struct LanguageEntry {
  SystemLanguage language;
  const char* name;
  std::vector<const char*> codes;  // ISO 639 codes that mean it
};

const std::vector<LanguageEntry>& languages() {
  using L = SystemLanguage;
  // ChineseSimplified, ChineseTraditional and Unknown have no codes, so the code search cannot
  // reach them. The first two come from chineseVariant or from their full names. Searches take the
  // first match, so a code should appear in one entry only.
  static const std::vector<LanguageEntry> table = {
      {L::Afrikaans, "Afrikaans", {"af"}},
      {L::Arabic, "Arabic", {"ar"}},
      {L::Basque, "Basque", {"eu"}},
      {L::Belarusian, "Belarusian", {"be"}},
      {L::Bulgarian, "Bulgarian", {"bg"}},
      {L::Catalan, "Catalan", {"ca"}},
      {L::Chinese, "Chinese", {"zh"}},
      {L::Czech, "Czech", {"cs"}},
      {L::Danish, "Danish", {"da"}},
      {L::Dutch, "Dutch", {"nl"}},
      {L::English, "English", {"en"}},
      {L::Estonian, "Estonian", {"et"}},
      {L::Faroese, "Faroese", {"fo"}},
      {L::Finnish, "Finnish", {"fi"}},
      {L::French, "French", {"fr"}},
      {L::German, "German", {"de"}},
      {L::Greek, "Greek", {"el"}},
      {L::Hebrew, "Hebrew", {"he", "iw"}},
      {L::Hungarian, "Hungarian", {"hu"}},
      {L::Icelandic, "Icelandic", {"is"}},
      {L::Indonesian, "Indonesian", {"id", "in"}},
      {L::Italian, "Italian", {"it"}},
      {L::Japanese, "Japanese", {"ja"}},
      {L::Korean, "Korean", {"ko"}},
      {L::Latvian, "Latvian", {"lv"}},
      {L::Lithuanian, "Lithuanian", {"lt"}},
      {L::Norwegian, "Norwegian", {"no", "nb", "nn"}},
      {L::Polish, "Polish", {"pl"}},
      {L::Portuguese, "Portuguese", {"pt"}},
      {L::Romanian, "Romanian", {"ro"}},
      {L::Russian, "Russian", {"ru"}},
      {L::SerboCroatian, "SerboCroatian", {"sh", "sr", "hr", "bs"}},
      {L::Slovak, "Slovak", {"sk"}},
      {L::Slovenian, "Slovenian", {"sl"}},
      {L::Spanish, "Spanish", {"es"}},
      {L::Swedish, "Swedish", {"sv"}},
      {L::Thai, "Thai", {"th"}},
      {L::Turkish, "Turkish", {"tr"}},
      {L::Ukrainian, "Ukrainian", {"uk"}},
      {L::Vietnamese, "Vietnamese", {"vi"}},
      {L::ChineseSimplified, "ChineseSimplified", {}},
      {L::ChineseTraditional, "ChineseTraditional", {}},
      {L::Hindi, "Hindi", {"hi"}},
      {L::Unknown, "Unknown", {}},
  };
  return table;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Chinese is told apart by script or region: Hant and the regions that write traditional characters.
SystemLanguage chineseVariant(std::string_view rest) {
  std::string r = lower(rest);
  // Matches whole subtags only, bounded by dashes or the ends of the text. In "hant-hk", "hk" is
  // found at 5 after a dash and runs to the end, so it counts; in "hkx" it would not.
  auto has = [&r](std::string_view part) {
    for (std::size_t at = 0; (at = r.find(part, at)) != std::string::npos; at += part.size()) {
      bool startOk = at == 0 || r[at - 1] == '-';
      bool endOk = at + part.size() == r.size() || r[at + part.size()] == '-';
      if (startOk && endOk) return true;
    }
    return false;
  };
  if (has("hant") || has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
  if (has("hans") || has("cn") || has("sg") || has("my")) return SystemLanguage::ChineseSimplified;
  // No known script or region, as with a bare "zh", leaves the variant open.
  return SystemLanguage::Chinese;
}

// An empty languageOverride means the environment decides, and an empty memoryOverride means the
// operating system is asked.
struct State {
  PlatformKind platform = PlatformKind::Editor;
  std::string languageOverride;
  std::optional<int> memoryOverride;
  int vibrations = 0;
  std::optional<std::int64_t> lastVibrationMs;
};

State& state() {
  // Built on the first call, so it is ready even when another file's static initialiser uses
  // Device.
  static State s;
  return s;
}

}  // namespace

PlatformKind Device::platform() { return state().platform; }
void Device::setPlatform(PlatformKind kind) { state().platform = kind; }

// Compares with platformName, so each spelling is written once. The match is case-sensitive, and a
// new kind must be added to this list as well as to the switch.
std::optional<PlatformKind> Device::parsePlatform(std::string_view name) {
  for (PlatformKind kind : {PlatformKind::Editor, PlatformKind::Android, PlatformKind::Linux})
    if (name == platformName(kind)) return kind;
  return std::nullopt;
}

const char* Device::platformName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Editor:
      return "editor";
    case PlatformKind::Android:
      return "android";
    case PlatformKind::Linux:
      return "linux";
  }
  return "?";
}

// An unknown name leaves the current platform as it was.
bool Device::configurePlatform(std::string_view name) {
  std::optional<PlatformKind> kind = parsePlatform(name);
  if (!kind) {
    log::error(format("unknown platform '{}' (expected editor, android or linux)", name));
    return false;
  }
  setPlatform(*kind);
  return true;
}

// For "zh_TW.UTF-8" the text is cut to "zh_TW", becomes "zh-TW", and splits into code "zh" and
// rest "TW", which gives ChineseTraditional. When neither '.' nor '@' occurs, both finds return
// npos and the whole tag is kept.
SystemLanguage Device::languageFromTag(std::string_view tag) {
  // Locale names carry an encoding and a modifier ("zh_TW.UTF-8@radical") that say nothing of the language.
  tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
  std::string normal(tag);
  std::replace(normal.begin(), normal.end(), '_', '-');
  // Also reached by a text such as ".UTF-8", which has nothing before the encoding.
  if (normal.empty()) return SystemLanguage::Unknown;
  if (normal == "C" || normal == "POSIX") return SystemLanguage::English;
  // Names are compared with the whole text before it is split: "german" matches here, while
  // "german-AT" goes on to the code search and ends as Unknown.
  for (const LanguageEntry& e : languages())
    if (lower(normal) == lower(e.name)) return e.language;
  std::size_t dash = normal.find('-');
  std::string code = lower(normal.substr(0, dash));
  if (code == "zh") return chineseVariant(dash == std::string::npos ? "" : normal.substr(dash + 1));
  // For other languages the region is ignored: "pt-BR" is looked up as "pt", and "nb-NO" reaches
  // Norwegian through "nb".
  for (const LanguageEntry& e : languages())
    for (const char* c : e.codes)
      if (code == c) return e.language;
  return SystemLanguage::Unknown;
}

const char* Device::languageName(SystemLanguage language) {
  for (const LanguageEntry& e : languages())
    if (e.language == language) return e.name;
  return "Unknown";
}

void Device::setLanguageOverride(std::string tag) {
  if (!tag.empty() && languageFromTag(tag) == SystemLanguage::Unknown)
    log::warn(format(
        "language '{}' is not a known language tag or name; the system language reads as Unknown", tag));
  // Stored even when unknown, so systemLanguage then reports Unknown and does not fall back to the
  // environment.
  state().languageOverride = std::move(tag);
}

SystemLanguage Device::systemLanguage() {
  if (!state().languageOverride.empty()) return languageFromTag(state().languageOverride);
  // The first variable that is set and not empty decides, even if its language is unknown; later
  // ones are not tried after it.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return languageFromTag(value);
  return SystemLanguage::Unknown;
}

int Device::systemMemoryMiB() {
  if (state().memoryOverride) return *state().memoryOverride;
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 when it cannot tell, so 0 here means that the size is unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Multiplies in long long because the byte count can exceed a 32-bit long. With 4194304 pages of
  // 4096 bytes the result is 16384.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Device::setSystemMemoryOverride(std::optional<int> mebibytes) { state().memoryOverride = mebibytes; }

int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

void Device::vibrate() {
  ++state().vibrations;
  // Clears an earlier timed vibration, so the last duration describes this call and not an older
  // one.
  state().lastVibrationMs.reset();
  log::info("device vibration (no vibrator on this machine: logged only)");
}

void Device::vibrate(std::int64_t milliseconds) {
  ++state().vibrations;
  // The value is kept as given, zero or negative included.
  state().lastVibrationMs = milliseconds;
  log::info(format("device vibration of {} ms (no vibrator on this machine: logged only)", milliseconds));
}

int Device::vibrationCount() { return state().vibrations; }

std::optional<std::int64_t> Device::lastVibrationMilliseconds() { return state().lastVibrationMs; }

}  // namespace rr
