// Ads-off answers of the SDK calls made at boot.
#include "shell/boot/orvo_utils_ads_off.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace ads_off {
namespace {
// Answers the SDK's boot calls without ads: the launch call settles which scene object lives on,
// server-init actions run on the spot, configuration reads hand back the caller's default, and
// quick-game actions are stored in KyxConfigEvents.
void showLog(std::string_view message) { rr::log::info(rr::format("[OrvoCommon]:{}", message)); }
}  // namespace

void OrvoUtils::LaunchAdCompent() {
  showLog("启动组件!");
  rr::GameObject* parent = rr::GameObject::find("OrvoUtilsPar");
  if (!parent) throw std::runtime_error("LaunchAdCompent: the start scene has no object \"OrvoUtilsPar\"");
  if (instance) {
    // The first scene was loaded again: the SDK keeps its first object.
    rr::destroy(parent);
    return;
  }
  rr::dontDestroyOnLoad(parent);
  // Once renamed, the kept object no longer matches the lookup above, so that lookup can only meet
  // a copy from a reloaded scene.
  parent->setName("OrvoUtilsPar_Instance");
  rr::log::info("广告已关闭，启动关闭广告模式");
  rr::Transform* child = parent->transform()->find("OrvoUtils");
  // Without a child "OrvoUtils" the parent itself is taken, so a later launch still finds
  // `instance` set and returns early.
  instance = child ? child->gameObject() : parent;
}

void OrvoUtils::registerServerInitEvent(const std::function<void()>& action) {
  if (action) action();
}

std::string OrvoUtils::getConfigStrValue(std::string_view, std::string_view defaultValue) {
  return std::string(defaultValue);
}

void OrvoUtils::registerKyxManagerConfigEvent(std::function<void()> action) {
  if (action) KyxConfigEvents.push_back(std::move(action));
}

int OrvoUtils::getFeedGameScene() {
  showLog("是否为推荐流直出场景:0");
  return 0;
}

}  // namespace ads_off
