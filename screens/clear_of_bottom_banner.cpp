#include "screens/clear_of_bottom_banner.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/screens_sdk.hpp"

float ClearOfBottomBanner::fitScale(float screenHeight, float lowestButton, float band) {
  const float needed = band + kMargin;
  if (band <= 0 || lowestButton >= needed || lowestButton >= screenHeight) return 1;
  return std::clamp((screenHeight - needed) / (screenHeight - lowestButton), 0.1f, 1.0f);
}

void ClearOfBottomBanner::onEnable() { applied_ = 1; }

void ClearOfBottomBanner::onDisable() { apply(1); }

void ClearOfBottomBanner::lateUpdate() {
  const float screenHeight = static_cast<float>(rr::Screen::height());
  // Buttons' bottoms as the unscaled layout has them: the screen is scaled about its top edge.
  float lowest = std::numeric_limits<float>::max();
  for (rr::Button* button : gameObject()->getComponentsInChildren<rr::Button>(false)) {
    auto* rect = dynamic_cast<rr::RectTransform*>(button->transform());
    if (!rect) continue;
    const float bottom = rect->screenRect().yMin();
    lowest = std::min(lowest, screenHeight - (screenHeight - bottom) / applied_);
  }
  if (lowest == std::numeric_limits<float>::max()) return;
  apply(fitScale(screenHeight, lowest, ScreensSdk::get().bottomBannerHeight()));
}

void ClearOfBottomBanner::apply(float scale) {
  if (scale == applied_) return;
  auto* rect = dynamic_cast<rr::RectTransform*>(transform());
  if (!rect) return;
  rr::Canvas* canvas = gameObject()->getComponentInParent<rr::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  const float unitsPerPixel = canvas && canvas->scaleFactor() > 0 ? 1 / canvas->scaleFactor() : 1;
  // Scaled about its centre, the screen's top edge comes down by half the lost height: lifted back by it.
  const float lift = (1 - scale) * static_cast<float>(rr::Screen::height()) * unitsPerPixel / 2;
  const float oldLift = (1 - applied_) * static_cast<float>(rr::Screen::height()) * unitsPerPixel / 2;
  rr::Vector2 at = rect->anchoredPosition();
  rect->setAnchoredPosition({at.x, at.y - oldLift + lift});
  rect->setLocalScale({scale, scale, 1});
  applied_ = scale;
  // What fills the whole screen (the dimming overlay) still does: scaled back up over the screen's middle.
  for (rr::Transform* child : transform()->children()) {
    auto* fill = dynamic_cast<rr::RectTransform*>(child);
    if (!fill || fill->anchorMin() != rr::Vector2{0, 0} || fill->anchorMax() != rr::Vector2{1, 1}) continue;
    fill->setLocalScale({1 / scale, 1 / scale, 1});
    fill->setAnchoredPosition({0, -lift / scale});
  }
}
