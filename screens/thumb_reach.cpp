#include "screens/thumb_reach.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// Below this a pop-up's words and buttons get too small to read and hit.
constexpr float kMinScale = 0.45f;

bool centreAnchored(const rr::RectTransform& r) {
  return r.anchorMin() == r.anchorMax() && r.anchorMin() == rr::Vector2{0.5f, 0.5f};
}

}  // namespace

ThumbReach::Placement ThumbReach::placementFor(float low, float high, float height, float keepTop,
                                               float keepBottom) {
  Placement p;
  float bottom = -height / 2 + keepBottom, top = height / 2 - keepTop;
  float block = high - low, band = top - bottom;
  if (block > 0 && band < block) p.scale = std::max(kMinScale, band / block);
  // The block's foot on the band's foot: as low as the kept space allows, so the buttons come to the
  // thumb however tall the screen.
  p.shift = bottom - low * p.scale;
  return p;
}

void ThumbReach::onEnable() { apply(); }
void ThumbReach::lateUpdate() { apply(); }

void ThumbReach::apply() {
  auto* root = dynamic_cast<rr::RectTransform*>(transform());
  if (!root) return;
  if (!gathered_) {
    for (rr::Transform* child : root->children()) {
      auto* rect = dynamic_cast<rr::RectTransform*>(child);
      if (!rect || !centreAnchored(*rect)) continue;
      Item item;
      item.rect = rect;
      item.base = item.placed = rect->anchoredPosition();
      item.baseScale = item.placedScale = rect->localScale();
      items_.push_back(item);
    }
    gathered_ = true;
  }
  float low = 0, high = 0;
  bool any = false;
  for (Item& item : items_) {
    rr::RectTransform* rect = item.rect.get();
    if (!rect) continue;
    // Moved or scaled by code since (the oppo channel lifts some panels to a place of its own): the code
    // places it from now on.
    if (rect->anchoredPosition() != item.placed || rect->localScale() != item.placedScale)
      item.released = true;
    if (item.released || (!holdHidden && !rect->gameObject()->activeSelf())) continue;
    float h = rect->sizeDelta().y * item.baseScale.y;
    float from = item.base.y - rect->pivot().y * h, to = from + h;
    low = any ? std::min(low, from) : from;
    high = any ? std::max(high, to) : to;
    any = true;
  }
  if (!any) return;
  rr::Vector2 size = root->rect().size();
  const bool landscape = size.x > size.y;
  float bottom = landscape && keepBottomLandscape >= 0 ? keepBottomLandscape : keepBottom;
  float top = landscape && keepTopLandscape >= 0 ? keepTopLandscape : keepTop;
  Placement p = placementFor(low, high, size.y, top, bottom);
  for (Item& item : items_) {
    rr::RectTransform* rect = item.rect.get();
    if (!rect || item.released) continue;
    item.placed = {item.base.x * p.scale, item.base.y * p.scale + p.shift};
    item.placedScale = {item.baseScale.x * p.scale, item.baseScale.y * p.scale, item.baseScale.z};
    if (rect->anchoredPosition() != item.placed) rect->setAnchoredPosition(item.placed);
    if (rect->localScale() != item.placedScale) rect->setLocalScale(item.placedScale);
  }
}
