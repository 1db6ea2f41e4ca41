// Widget placement on the SDK canvas: margins from the parent's edges with the widget centred on it.
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {
namespace {
// A node without a rect counts as a point, so its half sizes drop out of the margin sums.
rr::Vector2 rectSize(const rr::Transform* node) {
  if (auto* rect = dynamic_cast<const rr::RectTransform*>(node)) return rect->size();
  return {0, 0};
}
}  // namespace

void OrvoUtilsPanels::setNodeTransform(rr::Transform* view, OrvoAdParame& adParame,
                                       bool needAutoAdaptationScale) {
  if (!view) return;
  // The canvas is written back into the caller's record, which names it as parent from then on.
  if (!adParame.parent) adParame.parent = GetAdCanvas()->transform();
  rr::Transform* parent = adParame.parent.get();
  view->setParent(parent, false);
  const float s = adParame.scale * (needAutoAdaptationScale ? screenResolutionRate : 1.0f);
  // Sizes are read after the reparenting, since a stretched rect takes its size from its parent.
  const rr::Vector2 size = rectSize(view), parentSize = rectSize(parent);
  const float hw = s * size.x / 2, hh = s * size.y / 2;
  const float halfPw = parentSize.x / 2, halfPh = parentSize.y / 2;
  float y = 0;
  // A margin of 0 or more is in force, a negative one is not set; top goes before bottom, and with
  // neither y stays centred. A view 100 high at scale 1 in a parent 1000 high with top 20 gets 500
  // - 50 - 20 = 430.
  if (adParame.top >= 0)
    y = halfPh - hh - adParame.top;
  else if (adParame.bottom >= 0)
    y = -(halfPh - hh - adParame.bottom);
  float x = 0;
  // Left goes before right in the same way: width 200 in 600 with left 10 gives 10 + (100 - 300) =
  // -190.
  if (adParame.left >= 0)
    x = adParame.left + (hw - halfPw);
  else if (adParame.right >= 0)
    x = halfPw - hw - adParame.right;
  view->setLocalScale({s, s, s});
  view->setLocalPosition({x, y, 0});
}

}  // namespace OrvoAdComponent
