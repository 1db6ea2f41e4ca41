// Page table.
#include "shell/resources/ab_page_mgr.hpp"

#include "sdk/orvo_utils.hpp"

// Resolves a page name to its folder through a fixed table built on the first call. The match is
// exact and case-sensitive, and the folders end in a slash so that a resource name can be appended
// directly.
std::string ABPageMgr::PageFolder(const std::string& pageName) {
  static const std::map<std::string, std::string> kPages = {{"audioclip", "AudioClip/"},
                                                            {"ball", "Prefabs/Balls/"},
                                                            {"level", "Prefabs/Level/"},
                                                            {"skybox", "SkyBox/"}};
  auto it = kPages.find(pageName);
  return it == kPages.end() ? std::string() : it->second;
}

// This build has no browser player, so "WebGL" never applies.
std::string ABPageMgr::MainABPageName() {
  return OrvoAdComponent::PlatUtils::isDebug() ? "StandaloneWindows64" : "Android";
}
