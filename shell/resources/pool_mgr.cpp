// Object pool.
#include "shell/resources/pool_mgr.hpp"

#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"

// Hands out instances by template path, reusing pooled ones in the order they were pushed and
// instantiating only when no live one is left. An instance leaves the pool when handed out, so it
// is reused only after PushObj gets it back under the same path.
rr::GameObject* PoolMgr::GetObj(const std::string& name) {
  auto it = poolDic.find(name);
  if (it != poolDic.end()) {
    auto& pool = it->second;
    // Instances destroyed while pooled are dropped.
    while (!pool.empty()) {
      rr::GameObject* obj = pool.front().get();
      pool.erase(pool.begin());
      if (obj) {
        obj->setActive(true);
        return obj;
      }
    }
  }
  auto t = rr::loadResource<rr::Template>(name);
  if (!t) return nullptr;
  rr::GameObject* obj = rr::instantiate(*t);
  obj->setName(name);
  obj->setActive(true);
  return obj;
}

void PoolMgr::PushObj(const std::string& name, rr::GameObject* obj) {
  if (!obj) return;
  obj->setActive(false);
  poolDic[name].push_back(obj);
}
