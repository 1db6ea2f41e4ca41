// A button: click listeners, run when the pointer is pressed and released on it while interactable.
#pragma once
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace rr {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Clicks the button from code (nothing happens unless it is interactable).
  void press();

  bool handles(UiEventType type) const override;
  void onUiEvent(UiEventType type, PointerEventData& data) override;
  static void describeFields(FieldList<Button>& f) { f.inherit<Selectable>(); }
};

}  // namespace rr
