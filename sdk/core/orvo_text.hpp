// Number and boolean texts as the SDK reads and writes them: invariant culture, "." as decimal point.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace OrvoAdComponent {

// A configuration or host value whose text does not read as the kind asked for.
class OrvoFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal integers with an optional sign, surrounding white space allowed; nothing when the text is not
// one or does not fit.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
// Decimal or exponent notation ("1.5", "-.5", "2e3"), surrounding white space allowed.
std::optional<float> parseFloat(std::string_view text);
// "True" or "False" in any letter case, surrounding white space allowed.
std::optional<bool> parseBool(std::string_view text);

// The shortest text that reads back as the same float ("-1", "0.1", "1E+20").
std::string floatText(float value);

}  // namespace OrvoAdComponent
