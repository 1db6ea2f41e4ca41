// Page table.
#include "shell/resources/ab_page_mgr.hpp"

#include "engine/platform/device.hpp"

std::string ABPageMgr::PageFolder(const std::string& pageName) {
  static const std::map<std::string, std::string> kPages = {{"audioclip", "AudioClip/"},
                                                            {"ball", "Prefabs/Balls/"},
                                                            {"level", "Prefabs/Level/"},
                                                            {"skybox", "SkyBox/"}};
  auto it = kPages.find(pageName);
  return it == kPages.end() ? std::string() : it->second;
}

std::string ABPageMgr::MainABPageName() {
  return rr::Device::platform() == rr::PlatformKind::Android ? "Android" : "StandaloneWindows64";
}
