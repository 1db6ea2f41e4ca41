// The SDK calls the boot makes, answered as the SDK answers them with ads switched off (openAd false).
// The SDK's own start-up (sdk/foundation/orvo_utils.hpp) replaces this file pair.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"

namespace rr {
class Sprite;
}

namespace ads_off {

// The texts and logo of the publisher's configuration that the start screen shows.
struct OrvoOtherConfig {
  std::string game_code;
  std::string game_author;
  std::shared_ptr<rr::Sprite> logo_spr;
};
struct OrvoCommonConfig {
  OrvoOtherConfig otherConfig;
};

class OrvoUtils {
 public:
  static constexpr bool openAd = false;
  // Ads-off mode makes no configuration: stays null.
  static inline std::shared_ptr<OrvoCommonConfig> config;

  // Keeps "OrvoUtilsPar" across reloads as "OrvoUtilsPar_Instance" (its child stays inactive); a
  // copy found on a later launch is destroyed.
  static void LaunchAdCompent();
  // With ads off the action runs at once.
  static void registerServerInitEvent(const std::function<void()>& action);
  // With ads off every getter returns its default, without reading or logging.
  static std::string getConfigStrValue(std::string_view key, std::string_view defaultValue = "");
  // The quick-game gate opens only on the host's configuration message, which ads-off mode never
  // gets: the action waits.
  static void registerKyxManagerConfigEvent(std::function<void()> action);
  static int getFeedGameScene();

  // The SDK object "OrvoUtils" once launched (it goes with its engine).
  static inline rr::Ref<rr::GameObject> instance;
  static inline std::vector<std::function<void()>> KyxConfigEvents;
};

}  // namespace ads_off
