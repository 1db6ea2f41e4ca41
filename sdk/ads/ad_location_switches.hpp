// What the Android and debug ad agents share as plain functions: location switches, the timed
// interstitial and the refresh timers.
#pragma once
#include <functional>
#include <map>

#include "sdk/ads/orvo_ad_config.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"

namespace OrvoAdComponent::adAgentSupport {

using AdConfigs = std::map<int, OrvoAdConfig>;

// The switches of the record's location (both on when the server list does not name it), logged after
// `label`.
OrvoAdConfig lookupSwitches(const AdConfigs& configs, const OrvoAdParame& param, const char* label);
OrvoAdConfig bannerSwitches(const AdConfigs& configs, const OrvoAdParame& param);
OrvoAdConfig interstitialSwitches(const AdConfigs& configs, const OrvoAdParame& param);

// The trail's record of a request the location's switch `switchName` turned away.
void recordSwitchOff(const char* kind, const OrvoAdParame& param, const char* switchName);

// Replaces `configs` from the server list "ad_location_configs" and writes the list to the console;
// false when the list is absent (its JSON text is empty).
bool readLocationConfigs(AdConfigs& configs);

// An endless timer whose ticks ask the manager for an interstitial at location 99999, so that every
// timed interstitial passes the manager's gates again.
void startTimedInterstitial(float seconds);

// Stops the timer of a tag that is 0 or more; with `resetTag` the tag then reads -1.
void clearRefreshTimer(int& tag, bool resetTag);
// An endless timer of `seconds`; returns its tag.
int startRefreshTimer(float seconds, std::function<void()> tick);

// The icon refresh period: "native_icon_refresh_time" (default 15), logged after `logLabel`; 3 seconds
// or less gives 15.
int iconRefreshSeconds(const char* logLabel);

}  // namespace OrvoAdComponent::adAgentSupport
