// The SDK's configuration (the local file, the Java side's answer, the server's values): any text
// either parses and every member's value text reads as a number, boolean or text the way the getters
// read it, or is refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "sdk/core/orvo_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<rr::Json> config =
      rr::tryParseJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!config || !config->is_object()) return 0;
  for (const auto& [key, value] : config->items()) {
    std::string text = rr::jsonValueText(value);
    (void)OrvoAdComponent::parseInt32(text);
    (void)OrvoAdComponent::parseInt64(text);
    (void)OrvoAdComponent::parseBool(text);
    if (std::optional<float> f = OrvoAdComponent::parseFloat(text)) (void)OrvoAdComponent::floatText(*f);
  }
  return 0;
}
