// The SDK tests' fixture: a fresh engine over the shipped data (with a start scene of the SDK's own), the
// SDK's process-wide state reset, a hand-driven clock, a temporary save folder and a capture of every log
// line.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/java_bridge.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_clock.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/register_sdk_types.hpp"
#include "tests/support/temp_dir.hpp"

namespace OrvoAdComponent::test {

class SdkTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

  SdkTest() {
    rr::log::setConsoleEnabled(false);
    rr::registerUiTypes();
    rr::registerRenderTypes();  // the start scene has a camera and a light
    registerSdkTypes();
    OrvoUtils::resetState();
    rr::setSaveDirectory(saveDir.path());
    rr::Device::setPlatform(rr::PlatformKind::Editor);
    rr::Device::setLanguageOverride("zh-CN");
    OrvoClock::setSource([this] { return nowMs; });
    engine.input().setScreenSize(1080, 1920);
  }
  ~SdkTest() override {
    OrvoUtils::resetState();
    OrvoClock::setSource({});
    rr::Device::setPlatform(rr::PlatformKind::Editor);
    rr::Device::setLanguageOverride("");
    rr::JavaBridge::unregisterClass(OrvoAdComponent::HostSimulator::kClassName);
    rr::setSaveDirectory({});
  }

  // Android with the simulated Java side answering.
  std::shared_ptr<OrvoAdComponent::HostSimulator> useAndroid() {
    rr::Device::setPlatform(rr::PlatformKind::Android);
    return OrvoAdComponent::HostSimulator::install();
  }

  // Replaces the active configuration (what the getters read).
  static void setConfig(const std::string& jsonText) {
    OrvoUtils::configJsonData = std::make_shared<rr::Json>(rr::Json::parse(jsonText));
  }

  void advanceSeconds(double seconds) { nowMs += static_cast<std::int64_t>(seconds * 1000); }

  // The shipped data with a start scene of the SDK's own: the first scene's "OrvoUtilsPar" and nothing
  // of the game.
  static std::filesystem::path sdkDataRoot(const rr::test::TempDir& dir) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(RR_SOURCE_DIR) / "data"))
      if (entry.path().filename() != "Scenes")
        fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "Start.prefab")
        << R"({"name": "Start", "children": [{"template": "OrvoConfig/Prefabs/OrvoUtilsPar"}]})";
    return dir.path();
  }

  rr::test::TempDir saveDir;
  rr::test::TempDir dataDir;
  std::int64_t nowMs = kStartMs;
  rr::log::Capture logs;
  rr::Engine engine{rr::EngineOptions{sdkDataRoot(dataDir)}};
};

}  // namespace OrvoAdComponent::test
