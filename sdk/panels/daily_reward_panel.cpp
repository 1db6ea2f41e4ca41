// The daily-reward panels' frame: mask, dialog scale and buttons.
#include "sdk/panels/daily_reward_panel.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

void DailyRewardPanel::hide() { gameObject()->setActive(false); }

// A missing child leaves its reference empty, and the other methods check for that. The dialog
// stays hidden until a derived panel activates it.
void DailyRewardPanel::findFrame() {
  rr::Transform* root = transform();
  if (rr::Transform* found = root->find("Panel")) panel = found->gameObject();
  if (rr::Transform* found = root->find("Mask")) mask = found->gameObject();
  if (panel) panel->setActive(false);
}

void DailyRewardPanel::openFrame() {
  const bool portrait = rr::Screen::width() < rr::Screen::height();
  const float r = OrvoUtilsPanels::screenResolutionRate * (portrait ? 0.8f : 0.75f);
  if (panel) {
    auto* rect = dynamic_cast<rr::RectTransform*>(panel->transform());
    // The template position is taken only on the first opening. Later the dialog may still carry a
    // lift for a banner, and reading it again would make that lift part of the base.
    if (rect && !placed_) basePosition_ = rect->anchoredPosition();
    if (rect) rect->setAnchoredPosition(basePosition_);
    placed_ = rect != nullptr;
    baseScale_ = {r, r, 1};
    panel->transform()->setLocalScale(baseScale_);
    // No real band is negative, so this forces the next lateUpdate to place the dialog again.
    placedBand_ = -1;
  }
  if (!mask) return;
  auto* trigger = mask->getComponent<rr::EventTrigger>();
  if (!trigger) trigger = mask->addComponent<rr::EventTrigger>();
  // A checked reference, since the handler is stored on the mask and not in the panel. One handler
  // is added per opening; closeFrame removes it, so they do not pile up.
  rr::Ref<DailyRewardPanel> self = this;
  trigger->addListener(rr::UiEventType::PointerUp, [self](rr::PointerEventData&) {
    if (self) self->hide();
  });
}

DailyRewardPanel::Fit DailyRewardPanel::fitAboveBanner(float bottom, float top, float height, float band,
                                                       float topInset) {
  Fit fit;
  if (band <= 0) return fit;
  const float low = band + kBannerMargin;
  if (bottom >= low) return fit;
  const float high = height - topInset - kBannerMargin;
  const float tall = top - bottom;
  // A dialog from 100 to 500 on an 800 pixel screen with a band of 150 and no inset has the space
  // 162 to 788: it fits and is lifted by 62.
  if (tall <= high - low) {
    fit.shift = low - bottom;
    return fit;
  }
  // Lower space than the dialog (a landscape window): shrunk about its centre into the space's middle.
  fit.scale = tall > 0 ? std::max(0.1f, (high - low) / tall) : 1;
  // With height 400, band 100 and a dialog from 20 to 365, the space is 112 to 388: the scale is
  // 276 / 345 = 0.8 and the centre moves from 192.5 to 250, a shift of 57.5.
  fit.shift = (low + high) / 2 - (bottom + top) / 2;
  return fit;
}

void DailyRewardPanel::lateUpdate() { keepClearOfBanner(); }

void DailyRewardPanel::keepClearOfBanner() {
  if (!placed_ || !panel || !panel->activeInHierarchy()) return;
  const float band = OrvoUtilsPanels::nativeBannerScreenHeight();
  const int height = rr::Screen::height();
  // Runs every frame, so the work is skipped until the band or the screen height changes.
  if (band == placedBand_ && height == placedHeight_) return;
  placedBand_ = band;
  placedHeight_ = height;
  auto* rect = dynamic_cast<rr::RectTransform*>(panel->transform());
  if (!rect) return;
  // Back to the unmoved place before measuring; otherwise an earlier lift or shrink would count in
  // the new fit, and the dialog would not come down when the banner goes.
  rect->setAnchoredPosition(basePosition_);
  rect->setLocalScale(baseScale_);
  const rr::Rect onScreen = rect->screenRect();
  const float unitsTall = rect->rect().size().y * baseScale_.y;
  if (onScreen.height <= 0 || unitsTall <= 0) return;
  const Fit fit = fitAboveBanner(onScreen.yMin(), onScreen.yMax(), static_cast<float>(height), band,
                                 rr::Screen::safeAreaInsets().top);
  const float pixelsPerUnit = onScreen.height / unitsTall;  // of the dialog's parent
  // Scaled about its pivot, the dialog's centre moves unless the pivot is its centre: the move allows for it.
  const float pivotToCentre = (0.5f - rect->pivot().y) * rect->rect().size().y * baseScale_.y;
  // The fit is in pixels, the position in parent units: at 2 pixels per unit a shift of 62 becomes
  // 31. With the pivot at the bottom of a dialog 300 units tall, scaling by 0.8 lowers the centre
  // by 30 units, which the second term adds back.
  const float shift = fit.shift / pixelsPerUnit + pivotToCentre * (1 - fit.scale);
  rect->setLocalScale({baseScale_.x * fit.scale, baseScale_.y * fit.scale, baseScale_.z});
  rect->setAnchoredPosition({basePosition_.x, basePosition_.y + shift});
}

void DailyRewardPanel::closeFrame() {
  if (!mask) return;
  if (auto* trigger = mask->getComponent<rr::EventTrigger>()) trigger->triggers.clear();
}

void DailyRewardPanel::setShown(rr::Button* button, bool shown) {
  if (button) button->gameObject()->setActive(shown);
}

// A claimed reward takes precedence over `mayClaim` and hides both buttons.
void DailyRewardPanel::showButtons(bool claimedToday, bool mayClaim, rr::Button* other) {
  setShown(BtnReward.get(), !claimedToday && mayClaim);
  setShown(other, !claimedToday && !mayClaim);
}

}  // namespace OrvoAdComponent
