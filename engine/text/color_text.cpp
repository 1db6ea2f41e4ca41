// Hexadecimal colour texts.
#include "engine/text/color_text.hpp"

namespace rr::text {
namespace {

// Reads a colour from "#" and six or eight hexadecimal digits, refusing any other text; hexDigit
// reports a bad digit as -1.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 255 when only six digits are given: "#FF8000" yields 255, 128, 0, 255.
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = hexDigit(text[1 + i * 2]), low = hexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = high * 16 + low;
  }
  return Color::rgba8(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace rr::text
