// Number checks shared by the QA script commands.
#include "app/qa_numbers.hpp"

#include <charconv>
#include <cmath>

#include "app/qa_script.hpp"
#include "engine/log/format.hpp"

namespace rr::qa {

// A double's from_chars also accepts "inf" and "nan", so std::isfinite is needed: NaN would pass
// the range test below, as both of its comparisons are false. Text left over, as in "5s", fails
// the ptr test.
double checkedNumber(const std::string& text, const char* what, double min, double max) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
    throw ScriptError(format("{} must be a finite number (got '{}')", what, text));
  if (v < min || v > max)
    throw ScriptError(format("{} must be from {} to {} (got '{}')", what, min, max, text));
  return v;
}

// Parsing into long long lets a value just beyond int, such as 3000000000, reach the range
// message. A fraction like "2.5" stops at the dot and is refused.
int checkedCount(const std::string& text, const char* what, int min, int max) {
  long long v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size())
    throw ScriptError(format("{} must be a whole number (got '{}')", what, text));
  if (v < min || v > max)
    throw ScriptError(format("{} must be from {} to {} (got '{}')", what, min, max, text));
  return static_cast<int>(v);
}

}  // namespace rr::qa
