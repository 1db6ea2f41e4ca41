// "The value's text" of a JSON value as configuration getters read it, and parsing that never throws.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_fwd.hpp"

namespace rr {

// A string gives its content, a boolean "True"/"False", a number its shortest decimal text
// ("5", "0.25", "1E+20"), null the empty text, an object or array its compact JSON text.
std::string jsonValueText(const Json& value);

// Shortest text that reads back as the same double: plain notation for decimal exponents -4..14,
// scientific ("1E+15", "1E-05") beyond, with "." as the decimal separator whatever the locale.
std::string shortestNumberText(double value);

// "True" or "False".
inline const char* boolText(bool value) { return value ? "True" : "False"; }

// `jsonValueText` cut to at most `maxBytes` bytes (then ending in "..."), for messages that quote a
// value read from outside: an error line never grows with the value.
std::string jsonExcerpt(const Json& value, std::size_t maxBytes = 80);

// What a JSON text from outside may hold. Deeper nesting would exhaust the stack of any recursive
// walk over the value (printing it, copying it, comparing it); the size bounds the memory one text
// can take. Every text the program reads goes through these limits.
struct JsonLimits {
  std::size_t maxDepth = 512;
  std::size_t maxBytes = 16u << 20;
};

// Parses JSON text within `limits`. On failure returns nothing and, when `error` is given, sets it
// to the reason with the byte offset, so callers can log what was wrong and where.
std::optional<Json> tryParseJson(std::string_view text, std::string* error = nullptr, JsonLimits limits = {});

}  // namespace rr
