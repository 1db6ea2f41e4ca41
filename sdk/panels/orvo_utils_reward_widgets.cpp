// The shortcut and sidebar rewards: the platform tool's answers, the daily claim, hiding the widgets.
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_daily_reward.hpp"
#include "sdk/panels/shortcut_widget.hpp"
#include "sdk/panels/sidebar_widget.hpp"
#include "sdk/services/orvo_tool.hpp"

namespace OrvoAdComponent {

// Answers whether the shortcut and sidebar rewards can be offered, hands requests on to the
// platform tool and removes the two widgets. Each reward keeps its claim date under its own
// storage key. Without a platform tool a claim answers false through its callback, but creating a
// shortcut or checking the sidebar drops the callback uncalled, so a caller must not wait for it.
bool OrvoUtilsRewardWidgets::canShortcut() {
  return checkCommonIsInit() && orvoTool && orvoTool->canShortcut();
}

bool OrvoUtilsRewardWidgets::checkShortcutClaimed() {
  return OrvoDailyReward::claimedToday(OrvoConstant::ST_SHORTCUT_REWARD);
}

void OrvoUtilsRewardWidgets::claimShortcut(BoolAction callback) {
  if (orvoTool)
    orvoTool->claimShortcut(std::move(callback));
  else if (callback)
    callback(false);
}

void OrvoUtilsRewardWidgets::createShortcut(BoolAction callback) {
  if (orvoTool) orvoTool->createShortcut(std::move(callback));
}

bool OrvoUtilsRewardWidgets::isShowShortcutWidget() {
  if (!checkCommonIsInit()) return false;
  try {
    // The debug flag is passed as the default value; a setting that throws on reading is logged
    // and hides the widget.
    return getConfigBooleanValue("is_desktop", PlatUtils::isDebug());
  } catch (const std::exception& e) {
    showLog(std::string("is_desktop: ") + e.what(), OrvoLogType::Warn);
    return false;
  }
}

void OrvoUtilsRewardWidgets::HideShortcutWidget() {
  if (_shortcutWidget) rr::destroy(_shortcutWidget->gameObject());
  // Cleared at once, so that nothing reaches the destroyed widget through this reference.
  _shortcutWidget.reset();
}

bool OrvoUtilsRewardWidgets::isShowSidebarWidget() {
  // Outside debug the server's switch is not even read; in debug it is read with a default of
  // true.
  if (!PlatUtils::isDebug()) {
    showLog("当前平台没有侧边栏功能");
    return false;
  }
  try {
    return getConfigBooleanValue("is_sidebar", true);
  } catch (const std::exception& e) {
    showLog(std::string("is_sidebar: ") + e.what(), OrvoLogType::Warn);
    return false;
  }
}

void OrvoUtilsRewardWidgets::hideSidebarWidget() {
  if (_sideBarWidget) rr::destroy(_sideBarWidget->gameObject());
  _sideBarWidget.reset();
}

void OrvoUtilsRewardWidgets::checkCanSidebar(BoolAction callback) {
  if (orvoTool) orvoTool->checkCanSidebar(std::move(callback));
}

bool OrvoUtilsRewardWidgets::checkSidebarClaimed() {
  return OrvoDailyReward::claimedToday(OrvoConstant::ST_SIDEBAR_REWARD);
}

void OrvoUtilsRewardWidgets::claimSidebar(BoolAction callback) {
  if (orvoTool)
    orvoTool->claimSidebar(std::move(callback));
  else if (callback)
    callback(false);
}

}  // namespace OrvoAdComponent
