// The daily rewards' date texts.
#include "sdk/panels/orvo_daily_reward.hpp"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/log/log.hpp"
#include "sdk/core/orvo_clock.hpp"
#include "sdk/core/orvo_local_storage.hpp"

namespace OrvoAdComponent {
namespace {

// Turns the SDK clock's time into a local date text and uses that text as the mark of a daily
// claim. Claiming stores today's text under the reward's key; checking formats the day afresh and
// compares the two as plain strings, so they match only if pattern and locale give the same text
// both times.
std::string& pattern() {
  static std::string p;
  return p;
}

// The environment's locale; the classic one when the environment names a locale this system lacks.
const std::locale& culture() {
  static const std::locale loc = [] {
    try {
      return std::locale("");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return loc;
}

}  // namespace

void OrvoDailyReward::setShortDatePattern(std::string value) { pattern() = std::move(value); }

std::string OrvoDailyReward::todayText() {
  // The clock counts milliseconds and localtime_r takes whole seconds, so the division drops the
  // rest.
  const std::time_t now = static_cast<std::time_t>(OrvoClock::nowMilliseconds() / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  out.imbue(culture());
  out << std::put_time(&local, pattern().empty() ? "%x" : pattern().c_str());
  return out.str();
}

bool OrvoDailyReward::claimedToday(std::string_view storageKey) {
  const std::string today = todayText();
  const std::string stored = ORVOLocalStorage::getStringItem(storageKey, "");
  rr::log::info("today " + today);
  rr::log::info("claimedDate " + stored);
  return today == stored;
}

void OrvoDailyReward::markClaimed(std::string_view storageKey) {
  ORVOLocalStorage::setStringItem(storageKey, todayText());
}

}  // namespace OrvoAdComponent
