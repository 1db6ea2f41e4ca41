// Keeps a vertical content area as high as its visible children stacked, so that the scroll view over
// it scrolls exactly its content.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {
class RectTransform;
}  // namespace rr

namespace OrvoAdComponent {

class Scroll_V : public rr::Component {
 public:
  bool autoResize = true;
  float topPadding = 0;
  float bottomPadding = 0;
  float spacing = 0;  // after each child except the last by position
  bool updateOnStart = true;
  rr::Ref<rr::RectTransform> rectTransform;

  void RefreshSize();
  void ForceRefresh() { RefreshSize(); }
  float CalculateChildrenHeight() const;

  void start() override;
  void onEnable() override;
  static void describeFields(rr::FieldList<Scroll_V>& f);

 private:
  rr::Routine refreshAfter(float seconds);
  rr::Routine refreshAtEndOfFrame();
};

}  // namespace OrvoAdComponent
