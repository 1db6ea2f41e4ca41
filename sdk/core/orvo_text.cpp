// Float texts as the SDK writes them.
#include "sdk/core/orvo_text.hpp"

#include <charconv>
#include <cmath>

#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"

namespace OrvoAdComponent {

std::string floatText(float value) {
  if (!std::isfinite(value)) return rr::shortestNumberText(value);
  // The float's own shortest digits, then the engine's notation rule for them.
  std::string digits = rr::format("{}", value);
  double exact = value;
  std::from_chars(digits.data(), digits.data() + digits.size(), exact);
  return rr::shortestNumberText(exact);
}

}  // namespace OrvoAdComponent
