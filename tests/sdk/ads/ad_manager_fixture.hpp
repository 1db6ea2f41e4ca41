// An ad manager whose server configuration has arrived (or not), over a configuration the test sets.
#pragma once
#include <memory>
#include <string>

#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent::test {

class AdManagerTest : public SdkTest {
 protected:
  // The manager of the running platform, launched now; `ready` opens the server-init gate.
  OrvoAdManager& makeManager(const std::string& configJson = "{}", bool ready = true) {
    setConfig(configJson);
    OrvoUtils::luanch_time = nowMs;
    OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>();
    OrvoUtils::adManager = std::make_shared<OrvoAdManager>(315.0f);
    OrvoUtils::commonIsInit = ready;
    return *OrvoUtils::adManager;
  }
  // Game time for the SDK timer, in frames of 0.1 s.
  void gameSeconds(double seconds) { engine.runFor(seconds, 0.1); }
};

}  // namespace OrvoAdComponent::test
