// Hexadecimal colour texts: the one reading of data files and rich text.
#include "engine/text/color_text.hpp"

#include <gtest/gtest.h>

namespace rr::text {
namespace {

TEST(ColorText, HexChannels) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FF0000", Color::rgba8(255, 0, 0)},
      {"#00ff7f", Color::rgba8(0, 255, 127)},
      {"#aBcDeF80", Color::rgba8(171, 205, 239, 128)},
      {"#00000000", Color::clear()},
      {"#-1FFFF", std::nullopt},  // a sign is no digit (it read as a channel of -1)
      {"#+1FFFF", std::nullopt},
      {"# 1FFFF", std::nullopt},
      {"#GG0000", std::nullopt},
      {"FF0000", std::nullopt},
      {"#FF00", std::nullopt},
      {"#FF00000", std::nullopt},
      {"#FF0000 ", std::nullopt},
      {"#0x0000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseHexColor(c.text), c.color) << '"' << c.text << '"';
}

}  // namespace
}  // namespace rr::text
