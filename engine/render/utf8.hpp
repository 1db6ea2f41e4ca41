// Decoding UTF-8 text into code points (malformed bytes become U+FFFD).
#pragma once
#include <string_view>
#include <vector>

namespace rr {

std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace rr
