// Numbers and booleans read from text by the invariant rules every outside text of the program uses
// (design tables, server values, configuration, stored values): ASCII white space around, one
// optional sign, decimal digits ("." as the decimal point); no locale, no "inf" or "nan".
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace rr::text {

// Why a text is not a number of the kind asked for.
enum class NumberError { Empty, NotANumber, OutOfRange };

// The text without the ASCII white space (space, tab, line breaks, vertical tab, form feed) around it.
std::string_view trimSpace(std::string_view text);

// Decimal integers; nothing (and `why` set, when given) for any other text or a value out of range.
std::optional<std::int32_t> parseInt32(std::string_view text, NumberError* why = nullptr);
std::optional<std::int64_t> parseInt64(std::string_view text, NumberError* why = nullptr);
// Decimal or exponent notation ("1.5", "-.5", "2e3"); out of the float range is OutOfRange.
std::optional<float> parseFloat(std::string_view text, NumberError* why = nullptr);
// "true" or "false" in any letter case.
std::optional<bool> parseBool(std::string_view text);

}  // namespace rr::text
