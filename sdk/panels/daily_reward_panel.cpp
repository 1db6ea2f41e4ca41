// The daily-reward panels' frame: mask, dialog scale and buttons.
#include "sdk/panels/daily_reward_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

void DailyRewardPanel::hide() { gameObject()->setActive(false); }

void DailyRewardPanel::findFrame() {
  rr::Transform* root = transform();
  if (rr::Transform* found = root->find("Panel")) panel = found->gameObject();
  if (rr::Transform* found = root->find("Mask")) mask = found->gameObject();
  if (panel) panel->setActive(false);
}

void DailyRewardPanel::openFrame() {
  const bool portrait = rr::Screen::width() < rr::Screen::height();
  const float r = OrvoUtilsPanels::screenResolutionRate * (portrait ? 0.8f : 0.75f);
  if (panel) panel->transform()->setLocalScale({r, r, 1});
  if (!mask) return;
  auto* trigger = mask->getComponent<rr::EventTrigger>();
  if (!trigger) trigger = mask->addComponent<rr::EventTrigger>();
  rr::Ref<DailyRewardPanel> self = this;
  trigger->addListener(rr::UiEventType::PointerUp, [self](rr::PointerEventData&) {
    if (self) self->hide();
  });
}

void DailyRewardPanel::closeFrame() {
  if (!mask) return;
  if (auto* trigger = mask->getComponent<rr::EventTrigger>()) trigger->triggers.clear();
}

void DailyRewardPanel::setShown(rr::Button* button, bool shown) {
  if (button) button->gameObject()->setActive(shown);
}

void DailyRewardPanel::showButtons(bool claimedToday, bool mayClaim, rr::Button* other) {
  setShown(BtnReward.get(), !claimedToday && mayClaim);
  setShown(other, !claimedToday && !mayClaim);
}

}  // namespace OrvoAdComponent
