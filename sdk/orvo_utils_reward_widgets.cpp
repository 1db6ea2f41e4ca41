// The shortcut and sidebar widgets and panels, built from the SDK object's templates, and their daily
// reward actions.
#include <utility>

#include "engine/core/game_object.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/desktop_panel.hpp"
#include "sdk/panels/orvo_daily_reward.hpp"
#include "sdk/panels/sdk_view.hpp"
#include "sdk/panels/shortcut_widget.hpp"
#include "sdk/panels/sidebar_panel.hpp"
#include "sdk/panels/sidebar_widget.hpp"

namespace OrvoAdComponent {
namespace {

// A widget from `prefab` on the record's parent, placed by its margins; null when it cannot be made.
template <class Widget>
Widget* placeWidget(const std::shared_ptr<rr::Template>& prefab, OrvoAdParame& adParame,
                    rr::Ref<Widget>& live) {
  rr::Transform* parent = adParame.parent ? adParame.parent.get() : OrvoUtils::GetAdCanvas()->transform();
  rr::GameObject* view = makeSdkView(prefab, parent);
  if (!view) return nullptr;
  if (live) rr::destroy(live->gameObject());
  live = view->getComponent<Widget>();
  OrvoUtils::setNodeTransform(view->transform(), adParame, false);
  return live.get();
}

// A panel from `prefab` on the SDK canvas, replacing the live one.
template <class Panel>
void openPanel(const std::shared_ptr<rr::Template>& prefab, rr::Ref<Panel>& live) {
  rr::GameObject* view = makeSdkView(prefab, OrvoUtils::GetAdCanvas()->transform());
  if (!view) return;
  if (live) rr::destroy(live->gameObject());
  live = view->getComponent<Panel>();
}

// At the first claim of the day: stores the day and refreshes the live widget's red dot; true then.
template <class Widget>
bool claimToday(const char* storageKey, const rr::Ref<Widget>& widget) {
  if (OrvoDailyReward::claimedToday(storageKey)) return false;
  OrvoDailyReward::markClaimed(storageKey);
  if (widget) widget->updateRedPoint();
  return true;
}

}  // namespace

void OrvoUtilsRewardWidgets::ShowShortcutWidget(OrvoAdParame& adParame, BoolAction callback) {
  if (!isShowShortcutWidget()) {
    showLog("warn:不显示创建桌面图标");
    return;
  }
  callback_desktop = [callback = std::move(callback)](bool ret) {
    if (!ret) {
      if (callback) callback(false);
      return;
    }
    if (claimToday(OrvoConstant::ST_SHORTCUT_REWARD, _shortcutWidget) && callback) callback(true);
  };
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->shortcutWidgetPrefab) {
    showLog("warn:未找到预制体 ShortcutWidget, 请查看CommonUtils组件上是否赋值！");
    return;
  }
  placeWidget(sdk->shortcutWidgetPrefab, adParame, _shortcutWidget);
}

void OrvoUtilsRewardWidgets::showDesktopPanel() {
  if (!openAd) return;
  showLog("调用桌面弹窗");
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->desktopPanelPrefab) {
    showLog("warn:未找到预制体 desktopPanelPrefabs, 请查看CommonUtils组件上是否赋值!");
    return;
  }
  openPanel(sdk->desktopPanelPrefab, _desktopPanel);
}

void OrvoUtilsRewardWidgets::showSidebarWidget(OrvoAdParame& adParame, std::function<void()> callback) {
  if (!openAd) return;
  showLog("调用侧边栏挂件");
  if (!isShowSidebarWidget()) return;
  callback_sidebar = [callback = std::move(callback)] {
    if (claimToday(OrvoConstant::ST_SIDEBAR_REWARD, _sideBarWidget) && callback) callback();
  };
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->sideBarWidgetPrefab) {
    showLog("warn:未找到预制体 SideBarWidet, 请查看CommonUtils组件上是否赋值!");
    return;
  }
  placeWidget(sdk->sideBarWidgetPrefab, adParame, _sideBarWidget);
}

void OrvoUtilsRewardWidgets::showSidebarPanel() {
  if (!openAd) return;
  showLog("调用侧边栏弹窗");
  if (!isShowSidebarWidget()) return;
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->sideBarPanelPrefab) {
    showLog("warn:未找到预制体 sideBarPanel, 请查看CommonUtils组件上是否赋值!");
    return;
  }
  openPanel(sdk->sideBarPanelPrefab, _sideBarPanel);
}

}  // namespace OrvoAdComponent
