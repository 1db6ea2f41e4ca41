// Loads an asset by resource path (the engine caches; this keeps nothing of its own).
#pragma once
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
};
