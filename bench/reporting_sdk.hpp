// The benchmarks' SDK: an SDK object on a plain player (no platform tool), reporting to a base URL.
#pragma once
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/save_directory.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/orvo_utils.hpp"
#include "tests/support/temp_dir.hpp"

namespace bench {

// Sets process-wide SDK state, settings and save directory for one benchmark and resets them on
// destruction, so two instances must not overlap. Callers tick its engine to move requests along.
struct ReportingSdk {
  explicit ReportingSdk(const std::string& baseUrl) {
    rr::log::setConsoleEnabled(false);
    rr::setSaveDirectory(saveDir.path());
    rr::Device::setPlatform(rr::PlatformKind::Linux);
    OrvoAdComponent::OrvoUtils::resetState();
    rr::GameObject::create("OrvoUtils")->addComponent<OrvoAdComponent::OrvoUtils>();
    OrvoAdComponent::OrvoUtils::config->otherConfig.pelo_app_id = "bench";
    OrvoAdComponent::OrvoSettings::current().apiBaseUrl = baseUrl;
  }
  ~ReportingSdk() {
    OrvoAdComponent::OrvoUtils::resetState();
    OrvoAdComponent::OrvoSettings::current() = OrvoAdComponent::OrvoSettings{};
    rr::setSaveDirectory({});
  }
  // Declared before the engine so that it outlives it: the destructor body resets the SDK, then
  // the engine goes, then this folder.
  rr::test::TempDir saveDir;
  rr::Engine engine;
};

}  // namespace bench
