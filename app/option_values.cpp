// Command-line option values.
#include "app/option_values.hpp"

#include <cstdint>

#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace rr::app {
namespace {

// Builds the answer without a value. T cannot be deduced from the message, so each caller names
// it.
template <class T>
OptionValue<T> refused(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

// A whole number from `min` to `max` where an option holds `name` ("the width"); a text past every
// integer is past the range too.
OptionValue<int> readWhole(std::string_view part, const char* name, std::int64_t min, std::int64_t max) {
  rr::text::NumberError why{};
  std::optional<std::int64_t> v = rr::text::parseInt64(part, &why);
  if (!v && why != rr::text::NumberError::OutOfRange)
    return refused<int>(format("{} {}", name, rr::text::numberErrorText(part, why, "a whole number")));
  // A missing value at this point means a number past 64 bits, so the test for it must come before
  // v is read.
  if (!v || *v < min || *v > max)
    return refused<int>(format("{} '{}' is not from {} to {}", name, part, min, max));
  // The cast loses nothing as long as min and max fit an int, as they do in both calls below.
  return {static_cast<int>(*v), {}};
}

}  // namespace

OptionValue<ScreenSize> readScreenSize(std::string_view text) {
  // Splits at the first lower-case 'x': "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as
  // the height, which is refused.
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return refused<ScreenSize>("no 'x' between the width and the height");
  OptionValue<int> w = readWhole(text.substr(0, x), "the width", 1, kMaxScreenPixels);
  if (!w.value) return refused<ScreenSize>(w.problem);
  OptionValue<int> h = readWhole(text.substr(x + 1), "the height", 1, kMaxScreenPixels);
  if (!h.value) return refused<ScreenSize>(h.problem);
  return {ScreenSize{*w.value, *h.value}, {}};
}

OptionValue<InputState::Insets> readSafeArea(std::string_view text) {
  static const char* const kNames[] = {"the left", "the top", "the right", "the bottom"};
  float v[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t comma = text.find(',', at);
    // Parts 0 to 2 must end in a comma and part 3 must not. "1,2,3" has no comma at i = 2, so
    // "fewer"; "1,2,3,4,5" still has one at i = 3, so "more".
    if ((comma == std::string_view::npos) != (i == 3))
      return refused<InputState::Insets>(
          format("{} than four parts", comma == std::string_view::npos ? "fewer" : "more"));
    std::string_view part =
        text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    std::optional<float> pixels = rr::text::parseFloat(part);
    if (!pixels || *pixels < 0 || *pixels > kMaxInsetPixels)
      return refused<InputState::Insets>(
          format("{} '{}' is not a number of pixels from 0 to {}", kNames[i], part, kMaxInsetPixels));
    v[i] = *pixels;
    // After the last part comma is npos and this wraps to 0, but the loop ends there.
    at = comma + 1;
  }
  return {InputState::Insets{v[0], v[1], v[2], v[3]}, {}};
}

std::optional<std::size_t> readQualityStep(std::string_view text, std::size_t steps) {
  std::optional<std::int64_t> step = rr::text::parseInt64(text);
  // The sign is tested before the cast, which would turn -1 into a huge number.
  if (!step || *step < 0 || static_cast<std::uint64_t>(*step) >= steps) return std::nullopt;
  return static_cast<std::size_t>(*step);
}

}  // namespace rr::app
