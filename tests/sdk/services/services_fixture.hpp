// The fixture of the SDK service tests: the SDK launched on a platform, the fake publisher server running
// and configured as the API server, frames driven with a fixed step.
#pragma once
#include <string>

#include "engine/platform/device.hpp"
#include "engine/platform/http_client.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/orvo_utils.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"
#include "tests/support/fake_publisher_server.hpp"
#include "tests/support/frame_driver.hpp"

namespace OrvoAdComponent::test {

class ServicesTest : public SdkTest {
 protected:
  ServicesTest() { server.start(); }
  ~ServicesTest() override {
    OrvoSettings::current() = OrvoSettings{};
    engine.system<rr::HttpClient>().settings() = rr::HttpSettings{};
  }

  // The SDK as it runs on a plain player (no platform tool), reporting to the fake server as "app1".
  void launchReporting(rr::PlatformKind platform = rr::PlatformKind::Linux) {
    rr::Device::setPlatform(platform);
    placeSdkObject();
    OrvoUtils::LaunchAdCompent();
    OrvoUtils::config->otherConfig.pelo_app_id = "app1";
    OrvoSettings::current().apiBaseUrl = server.baseUrl();
    ORVOLocalStorage::setStringItem(OrvoConstant::ST_KEY_UUID, "uuid-1");
  }

  // Frames until `done` holds (answers come from the server's thread).
  bool waitFor(const std::function<bool()>& done) { return rr::test::tickUntil(engine, done); }
  // Game time passes by whole frames of 1/60 s.
  void runSeconds(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.tick(1.0 / 60.0);
  }

  // The common parameters after a record's own members, as the fake server receives them.
  static std::string staticParams() {
    return R"("app_id":"app1","sdk_version":"2.5.7","app_type":3,"country":"CN","uuid":"uuid-1","uid":-1,)"
           R"("openid":"","is_aes":false)";
  }

  rr::test::FakePublisherServer server;
};

}  // namespace OrvoAdComponent::test
