// Interval rules over seconds and finished levels: one list entry per show, the last entry repeating.
#include "sdk/services/ad_interval_state.hpp"

#include <algorithm>
#include <limits>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {
namespace {

// Toward zero, as the list entry's integer part; entries beyond the int range stay at its ends.
int truncatedLevel(float entry) {
  // The int limit has no exact float: 2147483647.0f rounds up to 2147483648, so this test catches
  // precisely the values whose cast would be undefined.
  if (entry >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (entry <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(entry);
}

}  // namespace

// Gives each tag an entry in all three maps, which holds() demands; CheckAdInterval refuses a tag
// that was not listed here.
AdIntervalState AdIntervalState::create(std::initializer_list<std::string_view> tags,
                                        std::int64_t startSeconds) {
  AdIntervalState state;
  for (std::string_view tag : tags) {
    state.lastTime.emplace(tag, startSeconds);
    state.lastTimeIndex.emplace(tag, 0);
    state.lastLevelIndex.emplace(tag, 0);
  }
  return state;
}

// A non-empty configured array wins over the default. The result is either nothing, meaning the
// rule does not apply, or a list with at least one entry, which the indexing in CheckAdInterval
// relies on.
std::optional<std::vector<float>> OrvoUtilsServices::ResolveIntervalArr(
    std::string_view configKey, const std::vector<float>* defaultInterval) {
  if (checkConfigHashKey(configKey)) {
    rr::Json value = getConfigJsonArryValue(configKey);
    if (value.is_array() && !value.empty()) {
      std::vector<float> list;
      list.reserve(value.size());
      // A bad entry keeps its place so later ones do not shift. As a level interval 0 never fires;
      // as a time interval it fires once a second has passed.
      for (const rr::Json& element : value)
        list.push_back(element.is_number() ? element.get<float>() : 0.0f);  // text, null and the rest count 0
      return list;
    }
  }
  if (defaultInterval && !defaultInterval->empty()) return *defaultInterval;
  return std::nullopt;
}

// Either rule alone is enough for true. A true result has already advanced the state, so asking
// again is not a free query.
bool OrvoUtilsServices::CheckAdInterval(AdIntervalState& state, std::string_view tag,
                                        std::string_view timeCfgKey, std::string_view levelCfgKey,
                                        std::int64_t curTime, int curLevel, std::string_view logName,
                                        const std::vector<float>* defaultTimeInterval,
                                        const std::vector<float>* defaultLevelInterval) {
  if (!state.holds(tag)) {
    AdDecisionTrail::noteRule({{"rule", tag}, {"error", "the rule state has no such tag"}});
    showLog(rr::format("CheckAdInterval: the rule state has no tag \"{}\"", tag), OrvoLogType::Error);
    return false;
  }
  std::optional<std::vector<float>> levelList = ResolveIntervalArr(levelCfgKey, defaultLevelInterval);
  std::optional<std::vector<float>> timeList = ResolveIntervalArr(timeCfgKey, defaultTimeInterval);
  // The holds() check above makes these lookups valid; writing through the references updates the
  // caller's state.
  int& levelIndex = state.lastLevelIndex.find(tag)->second;
  int& timeIndex = state.lastTimeIndex.find(tag)->second;
  std::int64_t& lastTime = state.lastTime.find(tag)->second;
  // Lists are resolved anew on each call and may have become shorter than a stored position:
  // position 3 in a list of two reads entry 1.
  auto position = [](int index, const std::vector<float>& list) {
    return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
  };

  int levelInterval = 0;
  bool levelHit = false;
  if (levelList) {
    levelInterval = truncatedLevel((*levelList)[position(levelIndex, *levelList)]);
    // The test for at least 1 comes first to keep zero out of the modulo. An entry of 2.9 counts
    // as 2, so level 4 hits and level 5 does not.
    levelHit = curLevel >= 1 && levelInterval >= 1 && curLevel % levelInterval == 0;
  }
  float timeInterval = 0;
  std::int64_t curInterval = 0;
  bool timeHit = false;
  if (timeList) {
    timeInterval = (*timeList)[position(timeIndex, *timeList)];
    curInterval = curTime - lastTime;
    // Strictly more time must have passed: an interval of 30 hits at 31 seconds, not at 30.
    timeHit = timeInterval < static_cast<float>(curInterval);
  }
  std::string fields = rr::format("{} curLevel={} levelInterval={} curInterval={}/{}", logName, curLevel,
                                  levelInterval, curInterval, floatText(timeInterval));
  AdDecisionTrail::noteRule({{"rule", tag},
                             {"time_key", timeCfgKey},
                             {"level_key", levelCfgKey},
                             {"level", curLevel},
                             {"level_interval", levelList ? rr::Json(levelInterval) : rr::Json()},
                             {"seconds_since_last", timeList ? rr::Json(curInterval) : rr::Json()},
                             {"time_interval", timeList ? rr::Json(timeInterval) : rr::Json()},
                             {"level_hit", levelHit},
                             {"time_hit", timeHit}});
  if (levelHit || timeHit) {
    // Each list advances only on its own hit and stays at its last entry. With levels {3, 5}, a
    // hit at level 3 makes 5 the next divisor, then 5 for good.
    if (levelHit) levelIndex = std::min(levelIndex + 1, static_cast<int>(levelList->size()) - 1);
    if (timeHit) {
      // A hit by level alone leaves this clock running, so the time rule can still fire soon
      // afterwards.
      lastTime = curTime;
      timeIndex = std::min(timeIndex + 1, static_cast<int>(timeList->size()) - 1);
    }
    showLog("广告类型 自动弹" + fields);
    return true;
  }
  if (levelList || timeList) showLog("广告类型 不能自动弹" + fields);
  return false;
}

}  // namespace OrvoAdComponent
