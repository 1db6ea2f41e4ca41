// Why the SDK showed an ad or did not: one record per ad request (banner, interstitial, rewarded,
// custom, native icon, pop-up) and per automatic placement decision, with the reason in words and
// the figures it was taken on. Kept for the debug window, the trail file and QA queries.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

struct AdDecision {
  std::int64_t sequence = 0;  // 1, 2, ... in the order of the decisions
  std::int64_t time = 0;      // Unix milliseconds of the SDK's clock
  // banner, interstitial, interstitial_video, rewarded, custom, native_icon, box_page, more_game_page,
  // game_over (the ad chosen at a level's end), before_game_over (the pop-up chosen before it)
  std::string kind;
  int location = -1;  // the request's location; -1 when it has none
  // shown (handed to the agent, which showed it), refused, delayed, rewarded, failed; a placement
  // decision names its choice (interstitial, video, box, more_game, none)
  std::string outcome;
  std::string reason;  // a fixed word: ads_off, server_not_ready, first_show_ad_time, ... (docs)
  std::string words;   // the reason for a person
  std::string data;    // the figures as a JSON object: switches, intervals, seconds since, level counters

  // One JSON object with the members in this order, on one line.
  std::string jsonLine() const;
};

class AdDecisionTrail {
 public:
  // How many of the newest records stay in memory; counts go on over all of them.
  static constexpr std::size_t kKept = 200;

  // `data` is an object (anything else counts as none).
  static void record(std::string_view kind, int location, std::string_view outcome, std::string_view reason,
                     std::string words, const rr::Json& data);
  static void record(std::string_view kind, int location, std::string_view outcome, std::string_view reason,
                     std::string words);
  // The figures of one interval rule as the placement policy checked it; the next record takes every
  // rule noted since the one before it (as its "rules").
  static void noteRule(const rr::Json& figures);

  static std::optional<AdDecision> last();
  static std::size_t count(std::string_view kind);
  static std::size_t total();
  static std::vector<AdDecision> recent();

  // A listener sees each record as it is made (the trail file, the debug window). Returns an id.
  using Listener = std::function<void(const AdDecision&)>;
  static int addListener(Listener listener);
  static void removeListener(int id);
  // Forgets the records, counts and noted rules (listeners stay).
  static void reset();
};

}  // namespace OrvoAdComponent
