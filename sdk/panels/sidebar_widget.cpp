// The sidebar widget: shown only to players who came from the sidebar, its icon, red dot and tap.
#include "sdk/panels/sidebar_widget.hpp"

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/panels/icon_download.hpp"
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

namespace OrvoAdComponent {

void SidebarWidget::describeFields(rr::FieldList<SidebarWidget>& f) {
  f.add("spr_icon", &SidebarWidget::spr_icon).add("redPoint", &SidebarWidget::redPoint);
}

// The tap is wired at once, but the widget's right to exist is settled in the callback: if the
// sidebar is unavailable the object is destroyed, otherwise the icon download starts. The callback
// holds a reference and tests it, since the widget may be gone by then.
void SidebarWidget::awake() {
  if (auto* button = gameObject()->getComponentInChildren<rr::Button>(true))
    button->onClick.addListener([this] { OnBtnClickListener(); });
  rr::Ref<SidebarWidget> self = this;
  OrvoUtilsRewardWidgets::checkCanSidebar([self](bool can) {
    if (!self) return;
    if (!can) {
      OrvoUtilsRewardWidgets::showLog("显示侧边栏挂件失败");
      rr::destroy(self->gameObject());
      return;
    }
    OrvoUtilsRewardWidgets::showLog("显示侧边栏挂件成功");
    const std::string url = OrvoUtilsRewardWidgets::getConfigStrValue("sidebar_widget_url", "");
    // An unset address is no failure: the widget stays, with the picture from its template.
    if (url.empty()) {
      OrvoUtilsRewardWidgets::showLog("侧边栏挂件 没有配置挂件地址");
      return;
    }
    self->startRoutine(downloadIcon(url, self->spr_icon, OrvoLogType::Info));
  });
}

// Does not wait for the availability check started in awake, so the dot may be set on a widget
// that is then destroyed.
void SidebarWidget::onEnable() { updateRedPoint(); }

void SidebarWidget::onDestroy() {
  // Only the widget currently registered clears the shared reference, so a late destroy cannot
  // unhook a newer one.
  if (OrvoUtilsRewardWidgets::_sideBarWidget.get() == this) OrvoUtilsRewardWidgets::_sideBarWidget.reset();
}

void SidebarWidget::updateRedPoint() {
  rr::log::info("SidebarWidget updateRedPoint");
  if (redPoint) redPoint->setActive(!OrvoUtilsRewardWidgets::checkSidebarClaimed());
}

void SidebarWidget::OnBtnClickListener() { OrvoUtilsRewardWidgets::showSidebarPanel(); }

}  // namespace OrvoAdComponent
