// EventTrigger dispatch.
#include "engine/ui/event_trigger.hpp"

namespace rr {

void EventTrigger::addListener(UiEventType type, UiEvent<PointerEventData&>::Listener listener) {
  for (Entry& e : triggers)
    if (e.eventID == type) {
      e.callback.addListener(std::move(listener));
      return;
    }
  triggers.push_back({type, {}});
  triggers.back().callback.addListener(std::move(listener));
}

void EventTrigger::onUiEvent(UiEventType type, PointerEventData& data) {
  // Listeners may rewrite the entries (replace the trigger's handlers) while they run.
  std::vector<UiEvent<PointerEventData&>> due;
  for (const Entry& e : triggers)
    if (e.eventID == type) due.push_back(e.callback);
  for (const auto& callback : due) callback.invoke(data);
}

}  // namespace rr
