// The sidebar panel: the Douyin guide with the game's icon and name, its buttons and what it shows when
// opened.
#include "sdk/panels/sidebar_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/panels/icon_download.hpp"
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

namespace OrvoAdComponent {

void SidebarPanel::describeFields(rr::FieldList<SidebarPanel>& f) {
  f.add("BtnReward", &SidebarPanel::BtnReward).add("BtnJump", &SidebarPanel::BtnJump);
}

// The frame lookup comes first because the guides are searched below panel. The panel then stays
// hidden until onEnable has its answer, so a host without sidebar support never sees it flash up.
void SidebarPanel::awake() {
  findFrame();
  if (panel) {
    if (rr::Transform* tiktok = panel->transform()->find("tiktok")) tiktokObj = tiktok->gameObject();
    if (rr::Transform* douyin = panel->transform()->find("douyin")) douyinObj = douyin->gameObject();
  }
  if (tiktokObj) tiktokObj->setActive(false);
  if (douyinObj) douyinObj->setActive(true);
  showGameInGuide();
  if (panel) panel->setActive(false);
  rr::Ref<SidebarPanel> self = this;
  if (BtnJump)
    BtnJump->onClick.addListener([self] {
      if (self) self->hide();
    });
  if (BtnReward)
    BtnReward->onClick.addListener([self] {
      // The reward callback runs before the panel hides. It may destroy the panel, which is why
      // the lambda tests its own reference afterwards instead of using a raw pointer.
      if (OrvoUtilsRewardWidgets::callback_sidebar) OrvoUtilsRewardWidgets::callback_sidebar();
      if (self) self->hide();
    });
}

void SidebarPanel::showGameInGuide() {
  if (!douyinObj) return;
  rr::Transform* guide = douyinObj->transform();
  const std::string iconUrl = OrvoUtilsRewardWidgets::getConfigStrValue("game_icon_url", "");
  rr::Transform* icon = guide->find("guide/icon");
  // Without an address, an icon node or an image on it, the template's own picture stays.
  if (!iconUrl.empty() && icon)
    if (auto* image = icon->gameObject()->getComponent<rr::UiImage>())
      startRoutine(downloadIcon(iconUrl, image, OrvoLogType::Error));
  // The name in the local config is handed over as the fallback for the server's value. If both
  // are empty, the label keeps the template's text.
  const std::string configured =
      OrvoUtilsRewardWidgets::config ? OrvoUtilsRewardWidgets::config->otherConfig.game_name : std::string();
  const std::string name = OrvoUtilsRewardWidgets::getConfigStrValue("game_name", configured);
  rr::Transform* label = guide->find("guide/name");
  if (!name.empty() && label)
    if (auto* text = label->gameObject()->getComponent<rr::Text>()) text->setText("<b>" + name + "</b>");
}

// Two checks in a row decide what is shown: whether the sidebar is available, then whether the
// reward can be claimed. Each answer arrives in a callback, so each one tests first that the panel
// still exists.
void SidebarPanel::onEnable() {
  openFrame();
  rr::Ref<SidebarPanel> self = this;
  OrvoUtilsRewardWidgets::checkCanSidebar([self](bool can) {
    if (!self) return;
    if (!can) {
      OrvoUtilsRewardWidgets::showLog("显示侧边栏弹窗失败");
      // Destroys the whole object, not just the hidden panel, so a later attempt needs a new one.
      rr::destroy(self->gameObject());
      return;
    }
    OrvoUtilsRewardWidgets::showLog("显示侧边栏弹窗成功");
    if (self->panel) self->panel->setActive(true);
    if (OrvoUtilsRewardWidgets::checkSidebarClaimed()) {
      OrvoUtilsRewardWidgets::showLog("显示侧边栏弹窗: 已经领取过奖励");
      // Already claimed: the claim request is skipped and no reward is offered.
      self->showButtons(true, false, self->BtnJump.get());
      return;
    }
    OrvoUtilsRewardWidgets::claimSidebar([self](bool mayClaim) {
      if (!self) return;
      OrvoUtilsRewardWidgets::showLog(mayClaim ? "显示侧边栏弹窗: 显示奖励按钮"
                                               : "显示侧边栏弹窗: 显示跳转按钮");
      // The answer picks the button: true offers the reward, false the jump to the sidebar.
      self->showButtons(false, mayClaim, self->BtnJump.get());
    });
  });
}

void SidebarPanel::onDisable() { closeFrame(); }

void SidebarPanel::onDestroy() {
  // Leaves the reference alone if another panel has taken it over.
  if (OrvoUtilsRewardWidgets::_sideBarPanel.get() == this) OrvoUtilsRewardWidgets::_sideBarPanel.reset();
}

}  // namespace OrvoAdComponent
