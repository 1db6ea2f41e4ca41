// The lines the on-screen debug window lists (DebugMgr's static state).
#pragma once
#include <string>
#include <vector>

struct DebugLogList {
  static inline bool DebugInfo = false;
  static inline int DebugCount = 0;
  static inline std::vector<std::string> errorInfoList;

  static void Log(const std::string& str) { errorInfoList.push_back(str); }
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
