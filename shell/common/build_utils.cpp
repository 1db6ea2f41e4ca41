// Version comparison.
#include "shell/common/build_utils.hpp"

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"
#include "shell/common/debugger.hpp"

namespace {
// Cuts at every dot and keeps empty pieces: "1..2" gives "1", "" and "2", and an empty string
// gives one empty part, so the result always has at least one element.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// Number `index` (from 1) of `version`; throws std::invalid_argument naming that number and the version.
int parsePart(const std::string& s, std::size_t index, const std::string& version) {
  rr::text::NumberError why{};
  if (std::optional<std::int32_t> v = rr::text::parseInt32(s, &why)) return *v;
  throw std::invalid_argument(
      rr::format("part {} '{}' of the version '{}' {}", index, s, version,
                 why == rr::text::NumberError::OutOfRange ? "is out of range" : "is not a whole number"));
}
}  // namespace

bool BuildUtils::CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion) {
  std::vector<std::string> source = split(sourceVersion), target = split(targetVersion);
  if (source.size() < 3 || target.size() < 3) return false;
  try {
    // Every part is read before any is compared: a malformed part is an error wherever it stands.
    int s[3], t[3];
    for (std::size_t i = 0; i < 3; ++i) {
      s[i] = parsePart(source[i], i + 1, sourceVersion);
      t[i] = parsePart(target[i], i + 1, targetVersion);
    }
    // The first differing part decides, compared as a number and not as text: source 1.9.0 against
    // target 1.10.0 differs at the second part, and 10 > 9 gives true.
    for (std::size_t i = 0; i < 3; ++i)
      if (t[i] != s[i]) return t[i] > s[i];
    return false;
  } catch (const std::exception& e) {
    Debugger::LogError(rr::format("parse version error. clientversion: {} serverversion: {}\n {}\n{}",
                                  sourceVersion, targetVersion, e.what(), "CheckIsNewVersion"));
    return false;
  }
}
