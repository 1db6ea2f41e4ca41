// Number and boolean texts as the SDK reads and writes them: invariant culture, "." as decimal point.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/number_text.hpp"

namespace OrvoAdComponent {

// A configuration or host value whose text does not read as the kind asked for.
class OrvoFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The engine's invariant readings (engine/text): decimal integers, floats and doubles with an optional sign,
// "True"/"False" in any letter case, surrounding white space allowed; nothing for any other text.
using rr::text::parseBool;
using rr::text::parseDouble;
using rr::text::parseFloat;
using rr::text::parseInt32;
using rr::text::parseInt64;

// The shortest text that reads back as the same float ("-1", "0.1", "1E+20").
std::string floatText(float value);

}  // namespace OrvoAdComponent
