// A reward the player may claim once a calendar day: the day of the last claim is kept in SDK storage as
// the device's short date text, so the reward opens again when that text changes (after midnight, or
// when the device's date format changes).
#pragma once
#include <string>
#include <string_view>

namespace OrvoAdComponent {

class OrvoDailyReward {
 public:
  // Today's local date (by the SDK clock) as the short date text of the device's culture.
  static std::string todayText();
  // Whether the reward under `storageKey` was claimed today; writes both dates to the engine console.
  static bool claimedToday(std::string_view storageKey);
  static void markClaimed(std::string_view storageKey);

  // The strftime pattern of the short date; empty (the default) takes the culture's own ("%x" in the
  // environment's locale). Tests and QA scripts stand in for a device whose date format changed.
  static void setShortDatePattern(std::string pattern);
};

}  // namespace OrvoAdComponent
