// Number checks shared by the QA script commands.
#include "app/qa_numbers.hpp"

#include <cstdint>
#include <optional>

#include "app/qa_script.hpp"
#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace rr::qa {

// Both ends are allowed: with 0 to 3600, "3600" is returned and "3600.5" throws.
double checkedNumber(const std::string& text, const char* what, double min, double max) {
  std::optional<double> v = rr::text::parseDouble(text);
  if (!v) throw ScriptError(format("{} must be a finite number (got '{}')", what, text));
  if (*v < min || *v > max)
    throw ScriptError(format("{} must be from {} to {} (got '{}')", what, min, max, text));
  return *v;
}

int checkedCount(const std::string& text, const char* what, int min, int max) {
  rr::text::NumberError why{};
  std::optional<std::int64_t> v = rr::text::parseInt64(text, &why);
  // A number too big for 64 bits skips this error and gets the range error below, which tells the
  // script's writer what is allowed.
  if (!v && why != rr::text::NumberError::OutOfRange)
    throw ScriptError(format("{} must be a whole number (got '{}')", what, text));
  // Past even 64 bits is past the range too.
  if (!v || *v < min || *v > max)
    throw ScriptError(format("{} must be from {} to {} (got '{}')", what, min, max, text));
  // The value lies between two ints by now, so the cast loses nothing.
  return static_cast<int>(*v);
}

// Braces are evaluated left to right, so a bad DX is reported before a bad DY or FRAMES. FRAMES
// starts at 1 because the swipe and drag steps divide by it.
PointerMove checkedMove(const std::string& dx, const std::string& dy, const std::string& frames) {
  return {static_cast<float>(checkedNumber(dx, "DX", -kMaxMovePixels, kMaxMovePixels)),
          static_cast<float>(checkedNumber(dy, "DY", -kMaxMovePixels, kMaxMovePixels)),
          checkedCount(frames, "FRAMES", 1, kMaxScriptFrames)};
}

}  // namespace rr::qa
