// Version comparison.
#include "shell/common/build_utils.hpp"

#include <stdexcept>
#include <vector>

#include "engine/log/format.hpp"
#include "shell/common/debugger.hpp"

namespace {
// Decides whether one dotted version is newer than another: both are cut at the dots, three parts
// each are read as whole numbers, and the first pair that differs decides. Comparing numbers, not
// text, puts 1.10.0 above 1.9.0.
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

// std::stoi stops at the first character it can't use, so the used count is checked against the
// length: "3b" is refused, not read as 3.
int parsePart(const std::string& s) {
  std::size_t used = 0;
  int v = std::stoi(s, &used);
  if (used != s.size()) throw std::invalid_argument("'" + s + "' is not a whole number");
  return v;
}
}  // namespace

bool BuildUtils::CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion) {
  std::vector<std::string> source = split(sourceVersion), target = split(targetVersion);
  if (source.size() < 3 || target.size() < 3) return false;
  try {
    // Every part is read before any is compared: a malformed part is an error wherever it stands.
    int s[3], t[3];
    for (std::size_t i = 0; i < 3; ++i) {
      s[i] = parsePart(source[i]);
      t[i] = parsePart(target[i]);
    }
    for (std::size_t i = 0; i < 3; ++i)
      if (t[i] != s[i]) return t[i] > s[i];
    return false;
  } catch (const std::exception& e) {
    Debugger::LogError(rr::format("parse version error. clientversion: {} serverversion: {}\n {}\n{}",
                                  sourceVersion, targetVersion, e.what(), "CheckIsNewVersion"));
    return false;
  }
}
