// Opening the chest and more-games pop-ups, up to their page template.
#include <exception>

#include "engine/log/format.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/orvo_utils.hpp"

namespace OrvoAdComponent {
namespace {

void runIfSet(const std::function<void()>& action) {
  if (action) action();
}

// Whether the server lets the pop-up open; an unreadable switch keeps it closed.
bool serverAllows(const char* key) {
  try {
    return OrvoUtils::getConfigBooleanValue(key, false);
  } catch (const std::exception& e) {
    OrvoUtils::showLog(
        rr::format("the switch \"{}\" cannot be read, the pop-up stays closed: {}", key, e.what()),
        OrvoLogType::Error);
    return false;
  }
}

// Both pop-ups share the checks and their texts; the caller waiting on closeCallFunc always continues.
void openPopUp(const char* switchKey, const std::shared_ptr<rr::Template>& page,
               const std::function<void()>& closeCallFunc) {
  if (!PlatUtils::isDebug() && !serverAllows(switchKey)) {
    OrvoUtils::showLog("服务器控制不显示宝箱弹窗！");
    runIfSet(closeCallFunc);
    return;
  }
  if (!page) {
    OrvoUtils::showLog("宝箱预制体不存在！");
    runIfSet(closeCallFunc);
    return;
  }
  // The page components (BoxPage, MoreGamePage) are not part of this build, so no scene can hold their
  // templates yet; a template set by code still must not leave the caller waiting.
  OrvoUtils::showLog("the pop-up page is not available in this build", OrvoLogType::Error);
  runIfSet(closeCallFunc);
}

}  // namespace

void OrvoUtils::showBoxPage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  (void)rewardCallFunc;
  openPopUp("isBoxPage", instance ? instance->boxPagePrefab : nullptr, closeCallFunc);
}

void OrvoUtils::showMoreGamePage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  (void)rewardCallFunc;
  openPopUp("isMoreGamePage", instance ? instance->moreGamePagePrefab : nullptr, closeCallFunc);
}

}  // namespace OrvoAdComponent
