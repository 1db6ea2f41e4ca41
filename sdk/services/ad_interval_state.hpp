// The memory of one group of automatic-ad interval rules: per rule tag, when its time rule last fired and
// where its time and level lists stand.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace OrvoAdComponent {

struct AdIntervalState {
  std::map<std::string, std::int64_t, std::less<>> lastTime;  // whole Unix seconds (UTC)
  std::map<std::string, int, std::less<>> lastTimeIndex;
  std::map<std::string, int, std::less<>> lastLevelIndex;

  // Every tag's clock at `startSeconds` and both positions at 0.
  static AdIntervalState create(std::initializer_list<std::string_view> tags, std::int64_t startSeconds);
  bool empty() const { return lastTime.empty(); }
  bool holds(std::string_view tag) const {
    return lastTime.contains(tag) && lastTimeIndex.contains(tag) && lastLevelIndex.contains(tag);
  }
};

}  // namespace OrvoAdComponent
