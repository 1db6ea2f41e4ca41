// Numbers and booleans read from text by the invariant rules every outside text of the program uses
// (design tables, server values, configuration, stored values): ASCII white space around, one
// optional sign, decimal digits ("." as the decimal point); no locale, no "inf" or "nan".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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
// The same notation in the double range. A nonzero text too small for the type (it would read as 0) is
// OutOfRange as well, for floats and doubles alike.
std::optional<double> parseDouble(std::string_view text, NumberError* why = nullptr);
// "true" or "false" in any letter case.
std::optional<bool> parseBool(std::string_view text);

// The reading of a number type, for code generic over it: std::int32_t, std::int64_t, float or double.
template <class T>
std::optional<T> parseNumber(std::string_view text, NumberError* why = nullptr) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return parseInt32(text, why);
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return parseInt64(text, why);
  else if constexpr (std::is_same_v<T, float>)
    return parseFloat(text, why);
  else if constexpr (std::is_same_v<T, double>)
    return parseDouble(text, why);
  else
    static_assert(sizeof(T) == 0, "no invariant reading for this type");
}

// Why `text` is not `kind` ("a whole number"), naming the text, for a message that adds where it stood:
// "'12x' is not a whole number", "'1e40' is out of the range of a float".
std::string numberErrorText(std::string_view text, NumberError why, std::string_view kind);

}  // namespace rr::text
