/*
 * Keeps a process-wide history of ad decisions and tells listeners of each new one. Figures given
 * to noteRule wait in the shared Trail until the next record(), which attaches them, numbers and
 * stamps the decision, stores it and then calls the listeners. last() and recent() see only the
 * kept records, while count() and total() cover everything since the last reset. The Trail has no
 * lock, so calls belong on one thread.
 */
#include "sdk/core/ad_decision_trail.hpp"

#include "engine/json/json.hpp"

#include <deque>
#include <map>
#include <utility>

#include "sdk/core/orvo_utils_core.hpp"

namespace OrvoAdComponent {
namespace {

struct Trail {
  std::deque<AdDecision> kept;
  // std::less<> lets count() look up a string_view without building a std::string.
  std::map<std::string, std::size_t, std::less<>> counts;
  std::int64_t sequence = 0;
  rr::Json pendingRules = rr::Json::array();
  std::map<int, AdDecisionTrail::Listener> listeners;
  int nextListener = 1;
};

Trail& trail() {
  static Trail t;
  return t;
}

}  // namespace

std::string AdDecision::jsonLine() const {
  rr::Json line = rr::Json::object();
  line["sequence"] = sequence;
  line["time"] = time;
  line["kind"] = kind;
  line["location"] = location;
  line["outcome"] = outcome;
  line["reason"] = reason;
  line["words"] = words;
  // data must already hold JSON text, as record() writes it; parsing it here nests the figures as
  // an object instead of a quoted string.
  line["data"] = rr::Json::parse(data);
  // Texts from outside (a host's message) are escaped by the dump: one line whatever they hold.
  return line.dump(-1, ' ', false, rr::Json::error_handler_t::replace);
}

void AdDecisionTrail::record(std::string_view kind, int location, std::string_view outcome,
                             std::string_view reason, std::string words, const rr::Json& data) {
  Trail& t = trail();
  AdDecision decision;
  decision.sequence = ++t.sequence;
  decision.time = OrvoUtilsCore::ConvertDateTimeToLong();
  decision.kind = kind;
  decision.location = location;
  decision.outcome = outcome;
  decision.reason = reason;
  decision.words = std::move(words);
  rr::Json figures = data.is_object() ? data : rr::Json::object();
  // Takes the noted rules and empties the list in one step: after two noteRule calls the next
  // record carries both, and the one after it has no "rules" key. A "rules" member already in data
  // is replaced.
  if (!t.pendingRules.empty()) figures["rules"] = std::exchange(t.pendingRules, rr::Json::array());
  decision.data = figures.dump(-1, ' ', false, rr::Json::error_handler_t::replace);
  ++t.counts[decision.kind];
  t.kept.push_back(decision);
  // The 201st record pushes out the first, but its count stays, so total() is then 201 while
  // recent() holds 200.
  if (t.kept.size() > kKept) t.kept.pop_front();
  // A listener may record or remove listeners itself: it runs over a copy.
  std::map<int, Listener> listeners = t.listeners;
  // A listener removed during this round is still called once more, and one added starts with the
  // next record. If a listener records, the inner decision reaches every listener before the outer
  // one reaches those still waiting, so sequence numbers can arrive out of order.
  for (auto& [id, listener] : listeners) listener(decision);
}

void AdDecisionTrail::record(std::string_view kind, int location, std::string_view outcome,
                             std::string_view reason, std::string words) {
  record(kind, location, outcome, reason, std::move(words), rr::Json::object());
}

void AdDecisionTrail::noteRule(const rr::Json& figures) { trail().pendingRules.push_back(figures); }

std::optional<AdDecision> AdDecisionTrail::last() {
  const Trail& t = trail();
  if (t.kept.empty()) return std::nullopt;
  return t.kept.back();
}

std::size_t AdDecisionTrail::count(std::string_view kind) {
  const Trail& t = trail();
  auto it = t.counts.find(kind);
  return it == t.counts.end() ? 0 : it->second;
}

std::size_t AdDecisionTrail::total() { return static_cast<std::size_t>(trail().sequence); }

std::vector<AdDecision> AdDecisionTrail::recent() { return {trail().kept.begin(), trail().kept.end()}; }

int AdDecisionTrail::addListener(Listener listener) {
  Trail& t = trail();
  int id = t.nextListener++;
  t.listeners.emplace(id, std::move(listener));
  return id;
}

void AdDecisionTrail::removeListener(int id) { trail().listeners.erase(id); }

// nextListener is left alone along with the listeners, so ids handed out earlier stay valid and
// are not given out twice.
void AdDecisionTrail::reset() {
  Trail& t = trail();
  t.kept.clear();
  t.counts.clear();
  t.sequence = 0;
  t.pendingRules = rr::Json::array();
}

}  // namespace OrvoAdComponent
