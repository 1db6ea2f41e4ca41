// Colours written as "#RRGGBB" or "#RRGGBBAA" (two hexadecimal digits a channel, either letter case),
// as data files and rich text write them.
#pragma once
#include <optional>
#include <string_view>

#include "engine/math/math.hpp"

namespace rr::text {

// Nothing for any other text: no sign, space or other length.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace rr::text
