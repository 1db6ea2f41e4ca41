// Button clicks.
#include "engine/ui/button.hpp"

namespace rr {

void Button::press() {
  // The test sits here so that clicks from code and from the pointer obey the same rule.
  if (isInteractable()) onClick.invoke();
}

bool Button::handles(UiEventType type) const {
  return type == UiEventType::PointerClick || Selectable::handles(type);
}

void Button::onUiEvent(UiEventType type, PointerEventData& data) {
  if (type != UiEventType::PointerClick) return Selectable::onUiEvent(type, data);
  // Clicks of other buttons end here.
  if (data.button == 0) press();
}

}  // namespace rr
