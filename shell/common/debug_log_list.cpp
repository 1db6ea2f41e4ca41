// The debug window's list, capped.
#include "shell/common/debug_log_list.hpp"

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

// Appends a line to the shared list, first dropping the oldest lines if it is full; the warning
// goes out while droppedLines is still 0, so later drops are only counted.
void DebugLogList::Log(const std::string& str) {
  if (errorInfoList.size() >= maxLines) {
    if (droppedLines == 0)
      rr::log::warn(
          rr::format("the debug window's list holds {} lines: the oldest are dropped from now on", maxLines));
    std::size_t excess = errorInfoList.size() - maxLines + 1;
    errorInfoList.erase(errorInfoList.begin(), errorInfoList.begin() + static_cast<std::ptrdiff_t>(excess));
    droppedLines += excess;
  }
  errorInfoList.push_back(str);
}
