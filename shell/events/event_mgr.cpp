// Event bus.
#include "shell/events/event_mgr.hpp"

#include <algorithm>

void EventMgr::AddListener(const std::string& event_name, event_handler h) {
  dic_[event_name].push_back(std::move(h));
}

void EventMgr::RemoveListener(const std::string& event_name, const event_handler& h) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  auto& chain = it->second;
  auto last = std::find(chain.rbegin(), chain.rend(), h);
  if (last != chain.rend()) chain.erase(std::next(last).base());
  if (chain.empty()) dic_.erase(it);
}

void EventMgr::Emit(const std::string& event_name, const EventData& udata) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  // Handlers may change the chain; this emit calls the handlers registered when it began.
  std::vector<event_handler> chain = it->second;
  for (const event_handler& h : chain) h(event_name, udata);
}
