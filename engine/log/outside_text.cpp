// Escaping and cutting outside text for logs.
#include "engine/log/outside_text.hpp"

#include <cstdint>

#include "engine/log/format.hpp"

namespace rr {
namespace {

// The length of the UTF-8 sequence starting at `i` and its code point, or 0 when the bytes there are not
// a well-formed sequence (overlong forms and surrogates included).
std::size_t utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// Characters that move the cursor, start escape sequences, break lines or reorder the text on a console.
bool needsEscape(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string escapeOf(char32_t c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return c < 0x80 ? format("\\x{:02x}", static_cast<unsigned>(c))
                      : format("\\u{:04x}", static_cast<unsigned>(c));
  }
}

}  // namespace

std::string outsideText(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(text.size() < limit ? text.size() : limit);
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    std::size_t length = utf8Sequence(text, i, c);
    std::string piece;
    if (length == 0) {
      piece = format("\\x{:02x}", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      length = 1;
    } else if (needsEscape(c)) {
      piece = escapeOf(c);
    } else {
      piece.assign(text.substr(i, length));
    }
    if (out.size() + piece.size() > limit) {
      out += format("…[{} bytes, cut to {}]", text.size(), out.size());
      return out;
    }
    out += piece;
    i += length;
  }
  return out;
}

}  // namespace rr
