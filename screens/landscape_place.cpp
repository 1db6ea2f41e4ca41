/*
 * On enabling and again each frame, compares the window's width and height, picks the landscape
 * fields or the placement saved on the first run, and writes it only where the node differs.
 */
#include "screens/landscape_place.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

void LandscapePlace::onEnable() { apply(); }
void LandscapePlace::lateUpdate() { apply(); }

void LandscapePlace::apply() {
  auto* rect = dynamic_cast<rr::RectTransform*>(transform());
  if (!rect) return;
  // Saved once, before the first write below: gathering again in landscape would overwrite the
  // portrait place with the landscape one.
  if (!gathered_) {
    baseMin_ = rect->anchorMin();
    baseMax_ = rect->anchorMax();
    basePosition_ = rect->anchoredPosition();
    gathered_ = true;
  }
  // A square window counts as portrait.
  const bool landscape = rr::Screen::width() > rr::Screen::height();
  const rr::Vector2 min = landscape ? anchor : baseMin_, max = landscape ? anchor : baseMax_;
  const rr::Vector2 at = landscape ? position : basePosition_;
  if (rect->anchorMin() != min || rect->anchorMax() != max) rect->setAnchors(min, max);
  if (rect->anchoredPosition() != at) rect->setAnchoredPosition(at);
}
