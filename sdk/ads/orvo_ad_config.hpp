// Per-location ad switches, built from the server list "ad_location_configs".
#pragma once
#include <map>
#include <string>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

class OrvoAdConfig {
 public:
  int location = -1;
  bool show_banner_ad = true;
  bool show_intersitial_ad = true;

  // "#location=-1 #show_banner_ad=True #show_intersitial_ad=True"
  std::string ToString() const;
};

// The switches by location from the server's array of {"location", "show_banner_ad",
// "show_intersitial_ad"}. Values are read from their text, so JSON numbers, booleans and strings all
// work. An element that is not an object, lacks one of the three keys or holds a value that does not
// read is skipped with a log line; a location named twice keeps its first entry.
std::map<int, OrvoAdConfig> parseAdLocationConfigs(const rr::Json& list);

}  // namespace OrvoAdComponent
