// A slider: a value between min and max, shown by a fill and a handle, set by code or by dragging.
#pragma once
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace rr {

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d);

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners run when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float v);

  // The fill is stretched from the start to the value, the handle's anchors sit at the value.
  RectTransform* fillRect() const { return fillRect_.get(); }
  void setFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* r);

  UiEvent<float> onValueChanged;

  bool handles(UiEventType type) const override;
  void onUiEvent(UiEventType type, PointerEventData& data) override;
  void onEnable() override;
  static void describeFields(FieldList<Slider>& f);

 private:
  void set(float v, bool notify);
  float clampValue(float v) const;
  void updateVisuals();
  void followPointer(const PointerEventData& data);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace rr

RR_ENUM_FIELD(rr::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
