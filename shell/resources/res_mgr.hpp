// Loads an asset by resource path (the engine caches; this keeps nothing of its own).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "shell/framework/singleton.hpp"

class ResMgr : public SingletonMono<ResMgr> {
 public:
  template <class T>
  std::shared_ptr<T> GetAssetCache(const std::string& name) {
    return rr::loadResource<T>(name);
  }

  // The resources are built in, so there is no bundle to load: the routine waits one frame and ends
  // without calling `end_func`. Nothing in the game calls it.
  void LoadAssetBundleAsync(const std::string& assetbundleName, const std::function<void()>& end_func);
};
