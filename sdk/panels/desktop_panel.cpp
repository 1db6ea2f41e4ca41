// The desktop panel: its texts by platform, its buttons and what it shows when opened.
#include "sdk/panels/desktop_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

namespace OrvoAdComponent {

void DesktopPanel::describeFields(rr::FieldList<DesktopPanel>& f) {
  f.add("BtnReward", &DesktopPanel::BtnReward).add("BtnAdd", &DesktopPanel::BtnAdd);
}

void DesktopPanel::awake() {
  // Must come first: the language nodes are looked up under the dialog it finds.
  findFrame();
  if (panel) {
    if (rr::Transform* en = panel->transform()->find("en")) enObj = en->gameObject();
    if (rr::Transform* zh = panel->transform()->find("zh")) zhObj = zh->gameObject();
  }
  // The editor is where the English-speaking testers are; players on devices read Chinese.
  const bool editor = PlatUtils::isDebug();
  if (enObj) enObj->setActive(editor);
  if (zhObj) zhObj->setActive(!editor);
  rr::Ref<DesktopPanel> self = this;
  if (BtnAdd)
    BtnAdd->onClick.addListener([self] {
      OrvoUtilsRewardWidgets::createShortcut({});
      if (self) self->hide();
    });
  if (BtnReward)
    BtnReward->onClick.addListener([self] {
      // The callback runs before the panel hides and may destroy it, hence the check of `self`
      // afterwards.
      if (OrvoUtilsRewardWidgets::callback_desktop) OrvoUtilsRewardWidgets::callback_desktop(true);
      if (self) self->hide();
    });
}

void DesktopPanel::onEnable() {
  // The frame is scaled and armed first, as initPanel then either reveals the dialog or requests
  // the panel's destruction.
  openFrame();
  initPanel();
}

void DesktopPanel::onDisable() { closeFrame(); }

void DesktopPanel::onDestroy() {
  // Only this panel's own registration is cleared, so a successor's stays.
  if (OrvoUtilsRewardWidgets::_desktopPanel.get() == this) OrvoUtilsRewardWidgets::_desktopPanel.reset();
}

void DesktopPanel::initPanel() {
  // Without shortcut support the whole panel is destroyed, not merely hidden, and the dialog is
  // never activated.
  if (!OrvoUtilsRewardWidgets::canShortcut()) {
    OrvoUtilsRewardWidgets::showLog("显示桌面弹窗失败");
    rr::destroy(gameObject());
    return;
  }
  OrvoUtilsRewardWidgets::showLog("显示桌面弹窗成功");
  if (panel) panel->setActive(true);
  // A reward already claimed needs no further query: both buttons are hidden and the dialog stays
  // as information.
  if (OrvoUtilsRewardWidgets::checkShortcutClaimed()) {
    OrvoUtilsRewardWidgets::showLog("显示桌面弹窗: 已经领取过奖励");
    showButtons(true, false, BtnAdd.get());
    return;
  }
  rr::Ref<DesktopPanel> self = this;
  // The answer arrives through a callback that may outlive the panel, so it holds a checked
  // reference. True offers the claim button, false the button that adds the shortcut.
  OrvoUtilsRewardWidgets::claimShortcut([self](bool mayClaim) {
    if (!self) return;
    OrvoUtilsRewardWidgets::showLog(mayClaim ? "显示桌面弹窗: 显示奖励按钮" : "显示桌面弹窗: 显示跳转按钮");
    self->showButtons(false, mayClaim, self->BtnAdd.get());
  });
}

}  // namespace OrvoAdComponent
