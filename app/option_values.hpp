// The numbers of command-line options read from their text: each reading gives the value or says what
// is wrong with the text, naming which number is wrong, for the option's error line.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.hpp"

namespace rr::app {

struct ScreenSize {
  int width = 0, height = 0;
};

// An option's value, or why its text is refused ("the height '' is not a whole number").
template <class T>
struct OptionValue {
  std::optional<T> value;
  std::string problem;  // empty when there is a value
};

// "WIDTHxHEIGHT", each from 1 to kMaxScreenPixels.
inline constexpr int kMaxScreenPixels = 16384;
OptionValue<ScreenSize> readScreenSize(std::string_view text);
// "L,T,R,B": four pixel counts from 0 to kMaxInsetPixels.
inline constexpr float kMaxInsetPixels = 10000;
OptionValue<InputState::Insets> readSafeArea(std::string_view text);
// A whole number from 0 to `steps` - 1; nothing for any other text.
std::optional<std::size_t> readQualityStep(std::string_view text, std::size_t steps);

}  // namespace rr::app
