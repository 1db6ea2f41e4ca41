// "The value's text" of a JSON value as configuration getters read it, and parsing that never throws.
#pragma once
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

// Parses JSON text. On failure returns nothing and, when `error` is given, sets it to the parser's
// reason with the byte offset, so callers can log what was wrong and where.
std::optional<Json> tryParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace rr
