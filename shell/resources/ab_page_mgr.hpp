// Content pages (audio clips, ball skins, level pieces, skies) mapped to their resource folders.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "shell/framework/singleton.hpp"

class ABPageMgr : public SingletonMono<ABPageMgr> {
 public:
  // Base address of downloaded bundles; the game serves every page from the built-in resources.
  std::string webPath;
  bool isAnsycLoadMainPage = false;

  // The main bundle's name for this platform: "StandaloneWindows64" where the SDK reports a debug
  // platform (the editor), "Android" on every other player.
  static std::string MainABPageName();

  // The page data needs no preparation: runs the callback at once.
  void init(const std::function<void()>& callBack) {
    if (callBack) callBack();
  }

  // The resource folder of a page, or "" for an unknown page.
  static std::string PageFolder(const std::string& pageName);

  // A fresh instance (at the scene root) for a template, the asset itself otherwise; none when the
  // page is unknown or nothing is there.
  template <class T>
  auto LoadABPageRes(const std::string& pageName, const std::string& resName) {
    std::string folder = PageFolder(pageName);
    if constexpr (std::is_same_v<T, rr::Template>) {
      if (folder.empty()) return static_cast<rr::GameObject*>(nullptr);
      auto t = rr::loadResource<rr::Template>(folder + resName);
      return t ? rr::instantiate(*t) : static_cast<rr::GameObject*>(nullptr);
    } else {
      if (folder.empty()) return std::shared_ptr<T>();
      return rr::loadResource<T>(folder + resName);
    }
  }
};
