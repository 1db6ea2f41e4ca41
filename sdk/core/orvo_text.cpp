// Float texts as the SDK writes them.
#include "sdk/core/orvo_text.hpp"

#include <cmath>

#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"

namespace OrvoAdComponent {

std::string floatText(float value) {
  if (!std::isfinite(value)) return rr::shortestNumberText(value);
  // The float's own shortest digits, then the engine's notation rule for them.
  std::string digits = rr::format("{}", value);
  return rr::shortestNumberText(parseDouble(digits).value_or(value));
}

}  // namespace OrvoAdComponent
