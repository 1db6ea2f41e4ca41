// Opening the chest and more-games pop-ups, up to their page template.
#include <exception>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/ad_decision_trail.hpp"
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
void openPopUp(const char* kind, const char* switchKey, const std::shared_ptr<rr::Template>& page,
               const std::function<void()>& closeCallFunc) {
  if (!PlatUtils::isDebug() && !serverAllows(switchKey)) {
    OrvoUtils::showLog("服务器控制不显示宝箱弹窗！");
    AdDecisionTrail::record(kind, -1, "refused", "config_switch",
                            rr::format("the server's switch {} is off", switchKey), {{switchKey, false}});
    runIfSet(closeCallFunc);
    return;
  }
  if (!page) {
    OrvoUtils::showLog("宝箱预制体不存在！");
    AdDecisionTrail::record(kind, -1, "refused", "no_page", "the SDK object has no template of this pop-up");
    runIfSet(closeCallFunc);
    return;
  }
  // The page components (BoxPage, MoreGamePage) are not part of this build, so no scene can hold their
  // templates yet; a template set by code still must not leave the caller waiting.
  OrvoUtils::showLog("the pop-up page is not available in this build", OrvoLogType::Error);
  AdDecisionTrail::record(kind, -1, "refused", "no_page", "the pop-up page is not available in this build");
  runIfSet(closeCallFunc);
}

}  // namespace

void OrvoUtils::showBoxPage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  (void)rewardCallFunc;
  openPopUp("box_page", "isBoxPage", instance ? instance->boxPagePrefab : nullptr, closeCallFunc);
}

void OrvoUtils::showMoreGamePage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  (void)rewardCallFunc;
  openPopUp("more_game_page", "isMoreGamePage", instance ? instance->moreGamePagePrefab : nullptr,
            closeCallFunc);
}

}  // namespace OrvoAdComponent
