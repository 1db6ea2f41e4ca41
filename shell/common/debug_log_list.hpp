// The lines the on-screen debug window lists (DebugMgr's static state).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct DebugLogList {
  static inline bool DebugInfo = false;
  static inline int DebugCount = 0;
  static inline std::vector<std::string> errorInfoList;
  // The list keeps the newest lines of a long run; the older ones are counted.
  static constexpr std::size_t maxLines = 2000;
  static inline std::size_t droppedLines = 0;

  static void Log(const std::string& str);
  // Flips the window; opening it counts, clears the list and puts the count as its first line.
  static void Switch() {
    DebugInfo = !DebugInfo;
    if (DebugInfo) {
      ++DebugCount;
      errorInfoList.clear();
      errorInfoList.push_back(std::to_string(DebugCount));
    }
  }
};
