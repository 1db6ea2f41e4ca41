// Keeps deactivated instances of templates for reuse.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "shell/framework/singleton.hpp"

class PoolMgr : public BaseManager<PoolMgr> {
 public:
  // A pooled instance (activated), or a new instance of the template at `name` named `name`; none
  // when there is no such template.
  rr::GameObject* GetObj(const std::string& name);
  void PushObj(const std::string& name, rr::GameObject* obj);

  std::map<std::string, std::vector<rr::Ref<rr::GameObject>>> poolDic;
};
