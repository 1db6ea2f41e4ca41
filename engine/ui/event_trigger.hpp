// Per-event listener lists on any node (pointer down on a start area, pointer up on a backdrop).
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/ui_event.hpp"

namespace rr {

// Takes every event kind (so events stop bubbling here) and runs the entries for the kind, in order.
class EventTrigger : public Component, public UiEventHandler {
 public:
  struct Entry {
    UiEventType eventID = UiEventType::PointerClick;
    UiEvent<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  // Adds a listener to the first entry of that kind, making the entry when there is none.
  void addListener(UiEventType type, UiEvent<PointerEventData&>::Listener listener);

  bool handles(UiEventType) const override { return true; }
  void onUiEvent(UiEventType type, PointerEventData& data) override;
};

}  // namespace rr
