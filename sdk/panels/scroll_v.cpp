/*
 * Sets a content area's height to the summed height of its active children plus padding and
 * spacing. Enabling schedules a measurement at the end of the frame and start another 0.1 seconds
 * later, so sizes that change in between are still counted. Both go through RefreshSize, which
 * does nothing while autoResize is off.
 */
#include "sdk/panels/scroll_v.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace OrvoAdComponent {

void Scroll_V::start() {
  rectTransform = dynamic_cast<rr::RectTransform*>(transform());
  if (updateOnStart) startRoutine(refreshAfter(0.1f));
}

void Scroll_V::onEnable() {
  if (autoResize && updateOnStart) startRoutine(refreshAtEndOfFrame());
}

rr::Routine Scroll_V::refreshAfter(float seconds) {
  co_await rr::WaitForSeconds(seconds);
  RefreshSize();
}

rr::Routine Scroll_V::refreshAtEndOfFrame() {
  co_await rr::WaitForEndOfFrame();
  RefreshSize();
}

void Scroll_V::RefreshSize() {
  if (!autoResize) return;
  const float height = CalculateChildrenHeight();
  // Looked up again here because a refresh can come before start has filled it.
  if (!rectTransform) rectTransform = dynamic_cast<rr::RectTransform*>(transform());
  if (rectTransform) rectTransform->setSizeWithCurrentAnchors(rr::RectTransform::Axis::Vertical, height);
}

// Children of 100, 50 and 80 with spacing 10 and paddings of 5 give 10 + 110 + 60 + 80 = 260.
// Without children the result is the padding alone.
float Scroll_V::CalculateChildrenHeight() const {
  float height = topPadding + bottomPadding;
  const rr::Transform* self = transform();
  const int count = self->childCount();
  for (int i = 0; i < count; ++i) {
    rr::Transform* child = self->child(i);
    if (!child->gameObject()->activeInHierarchy()) continue;
    auto* rect = dynamic_cast<rr::RectTransform*>(child);
    if (!rect) continue;
    height += rect->size().y;
    if (i != count - 1) height += spacing;
  }
  return height;
}

void Scroll_V::describeFields(rr::FieldList<Scroll_V>& f) {
  f.add("autoResize", &Scroll_V::autoResize)
      .add("topPadding", &Scroll_V::topPadding)
      .add("bottomPadding", &Scroll_V::bottomPadding)
      .add("spacing", &Scroll_V::spacing)
      .add("updateOnStart", &Scroll_V::updateOnStart);
}

}  // namespace OrvoAdComponent
