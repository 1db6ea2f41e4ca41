// The shortcut widget's red dot and tap.
#include "sdk/panels/shortcut_widget.hpp"

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

namespace OrvoAdComponent {

void ShortCutWidget::awake() {
  if (auto* button = gameObject()->getComponentInChildren<rr::Button>(true))
    button->onClick.addListener([this] { OnBtnClickListener(); });
}

// The claim state may have changed while the widget was disabled, so the dot is worked out again
// on each enable.
void ShortCutWidget::onEnable() { updateRedPoint(); }

// The shared reference is dropped only if it still points here; a widget replaced by a newer one
// must not clear its successor's entry.
void ShortCutWidget::onDestroy() {
  if (OrvoUtilsRewardWidgets::_shortcutWidget.get() == this) OrvoUtilsRewardWidgets::_shortcutWidget.reset();
}

void ShortCutWidget::updateRedPoint() {
  rr::log::info("ShortCutWidget updateRedPoint");
  // Lit while the reward is unclaimed; a widget without a dot is accepted.
  if (redPoint) redPoint->setActive(!OrvoUtilsRewardWidgets::checkShortcutClaimed());
}

void ShortCutWidget::OnBtnClickListener() {
  OrvoUtilsRewardWidgets::showLog("点击了创建桌面图标");
  // The reward, if any, comes through callback_desktop.
  OrvoUtilsRewardWidgets::createShortcut({});
}

}  // namespace OrvoAdComponent
