// The on-screen window listing what Debugger logged on a device; shown while an instance exists.
#pragma once
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/math/rect.hpp"
#include "shell/common/debug_log_list.hpp"
#include "shell/framework/singleton.hpp"

class DebugMgr : public SingletonMono<DebugMgr> {
 public:
  // The window is open; how often Switch opened it; the logged lines, oldest first.
  static inline bool& DebugInfo = DebugLogList::DebugInfo;
  static inline int& DebugCount = DebugLogList::DebugCount;
  static inline std::vector<std::string>& errorInfoList = DebugLogList::errorInfoList;

  rr::Rect errorInfoWindowRect{80, 20, 800, 2000};
  rr::Vector2 errorInfoPos{0, 0};
  // Where the last pass drew its buttons (screen pixels from the top left), for tools that point at them.
  rr::Rect showErrorRect, clearRect;

  static void Log(const std::string& str) { DebugLogList::Log(str); }
  // Flips the window; opening it counts, clears the list and puts the count as its first line.
  static void Switch() { DebugLogList::Switch(); }

  void awake() override;
  // One interface pass: the "ShowError" and "Clear" buttons, and the window while it is open.
  void OnGUI();
};
