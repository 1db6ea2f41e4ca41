// Event bus.
#include "shell/events/event_mgr.hpp"

#include <algorithm>

// Keeps one ordered handler list per event name, and a handler added twice is called twice. Adding
// or removing swaps in a changed copy, so a handler removed during an emit can still be called by
// it.
void EventMgr::AddListener(const std::string& event_name, event_handler h) {
  Chain& chain = dic_[event_name];
  auto grown = chain ? std::make_shared<std::vector<event_handler>>(*chain)
                     : std::make_shared<std::vector<event_handler>>();
  grown->push_back(std::move(h));
  chain = std::move(grown);
}

void EventMgr::RemoveListener(const std::string& event_name, const event_handler& h) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  const std::vector<event_handler>& chain = *it->second;
  auto last = std::find(chain.rbegin(), chain.rend(), h);
  if (last == chain.rend()) return;
  // Dropping the name with its last handler lets a later emit stop at the lookup.
  if (chain.size() == 1) {
    dic_.erase(it);
    return;
  }
  auto shrunk = std::make_shared<std::vector<event_handler>>(chain);
  // A reverse iterator's base() lies one past its element, hence std::next: removing A from [A, B,
  // A] gives index 2.
  shrunk->erase(shrunk->begin() + (std::next(last).base() - chain.begin()));
  it->second = std::move(shrunk);
}

void EventMgr::Emit(const std::string& event_name, const EventData& udata) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  // Handlers may change the chain; this emit calls the handlers registered when it began.
  const Chain chain = it->second;
  for (const event_handler& h : *chain) h(event_name, udata);
}
