// OrvoAdConfig's text form and the reading of the server's location list.
#include "sdk/ads/orvo_ad_config.hpp"

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/core/orvo_text.hpp"

namespace OrvoAdComponent {

// Turns the server's location list into a map of ad switches and renders one entry as log text.
// Each element goes through the same checks in turn: shape, required keys, readable values, then a
// location not yet taken. The first check that fails logs the element with its index and moves on,
// so one bad entry does not cost the others.
std::string OrvoAdConfig::ToString() const {
  return rr::format("#location={} #show_banner_ad={} #show_intersitial_ad={}", location,
                    rr::boolText(show_banner_ad), rr::boolText(show_intersitial_ad));
}

std::map<int, OrvoAdConfig> parseAdLocationConfigs(const rr::Json& list) {
  std::map<int, OrvoAdConfig> configs;
  // Anything but an array gives an empty map, with no log line.
  if (!list.is_array()) return configs;
  auto skip = [](std::size_t index, std::string_view reason, const rr::Json& element) {
    OrvoUtilsAds::showLog(
        rr::format("ad_location_configs[{}] skipped: {}: {}", index, reason, OrvoUtilsAds::jsonText(element)),
        OrvoLogType::Warn);
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const rr::Json& element = list[i];
    if (!element.is_object()) {
      skip(i, "not an object", element);
      continue;
    }
    const char* missing = nullptr;
    // An explicit null counts as missing, and the search stops at the first such key: {"location":
    // 2, "show_banner_ad": null} is reported as no "show_banner_ad".
    for (const char* key : {"location", "show_banner_ad", "show_intersitial_ad"})
      if (!element.contains(key) || element[key].is_null()) {
        missing = key;
        break;
      }
    if (missing) {
      skip(i, rr::format("no \"{}\"", missing), element);
      continue;
    }
    std::optional<std::int32_t> location = parseInt32(rr::jsonValueText(element["location"]));
    std::optional<bool> banner = parseBool(rr::jsonValueText(element["show_banner_ad"]));
    std::optional<bool> interstitial = parseBool(rr::jsonValueText(element["show_intersitial_ad"]));
    if (!location || !banner || !interstitial) {
      skip(i, "a value is not an integer location or a boolean switch", element);
      continue;
    }
    // Tested before the assignment below, which would overwrite the earlier entry.
    if (configs.count(*location)) {
      skip(i, rr::format("location {} is already configured", *location), element);
      continue;
    }
    configs[*location] = OrvoAdConfig{*location, *banner, *interstitial};
  }
  return configs;
}

}  // namespace OrvoAdComponent
