/*
 * Each frame apply() compares what the offset depends on with what it saw last and stops if
 * nothing changed. Otherwise it works out the node's base position, gets the inward move from
 * offsetFor and writes base plus offset, remembering both so that insets never add up.
 */
#include "screens/safe_area_inset.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

float sideOffset(float anchor, float low, float high) {
  if (anchor == 0) return low;
  if (anchor == 1) return -high;
  return 0;
}

}  // namespace

// Anchor {0, 1} with insets left 20 and top 88 at scale 2 gives {10, -44}: right and down.
rr::Vector2 SafeAreaInset::offsetFor(rr::Vector2 anchor, const rr::InputState::Insets& insets, float scale) {
  if (!(scale > 0)) scale = 1;
  return {sideOffset(anchor.x, insets.left, insets.right) / scale,
          sideOffset(anchor.y, insets.bottom, insets.top) / scale};
}

void SafeAreaInset::onEnable() { apply(); }
void SafeAreaInset::lateUpdate() { apply(); }

rr::Canvas* SafeAreaInset::rootCanvas() {
  unsigned long long change = rect_->changeCount();
  rr::Canvas* canvas = canvas_.get();
  // canvasFound_ tells a remembered "no canvas", which is returned again, from a canvas reference
  // that has since gone null, which forces a new walk up.
  if (canvasLooked_ && change == canvasChange_ && (canvas || !canvasFound_)) return canvas;
  canvas = gameObject()->getComponentInParent<rr::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  canvas_ = canvas;
  canvasFound_ = canvas != nullptr;
  canvasLooked_ = true;
  canvasChange_ = change;
  return canvas;
}

void SafeAreaInset::apply() {
  if (!rect_) rect_ = dynamic_cast<rr::RectTransform*>(transform());
  rr::RectTransform* rect = rect_;
  if (!rect) return;
  rr::Canvas* canvas = rootCanvas();
  Seen seen{rect->changeCount(), canvas ? canvas->scaleFactor() : 1, rr::Screen::safeAreaInsets(),
            rect->anchorMin(), rect->anchorMax()};
  // Nothing the offset depends on changed (code that moves the node changes its pose): as it was.
  if (placed_ && seen == seen_) return;
  rr::Vector2 now = rect->anchoredPosition();
  // With base 10 and offset 20, finding 30 keeps the base; finding 50 makes 50 the base, and the
  // offset is added afresh.
  if (!placed_ || now != base_ + applied_) {  // first seen, or moved by code since: that is the base now
    base_ = now;
    applied_ = {0, 0};
    placed_ = true;
  }
  // Differing anchors stretch the node, so it gets 0.5, which matches neither edge and yields no
  // offset.
  rr::Vector2 anchor = seen.anchorMin == seen.anchorMax ? seen.anchorMin : rr::Vector2{0.5f, 0.5f};
  rr::Vector2 offset = offsetFor(anchor, seen.insets, seen.scale);
  if (offset != applied_) {
    applied_ = offset;
    rect->setAnchoredPosition(base_ + offset);
    // Otherwise the next frame would take this move for an outside change.
    seen.change = rect->changeCount();  // its own move
  }
  seen_ = seen;
}
