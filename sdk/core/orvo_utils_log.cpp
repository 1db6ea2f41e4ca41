// The SDK log: console and pre-ready buffer; the on-screen view is the facade's (orvo_utils_log_view.cpp).
#include <utility>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/core/orvo_utils_core.hpp"

namespace OrvoAdComponent {
namespace {

// Keeps the newest lines while the gate stays closed (a run where it never opens would grow it for ever).
void bufferEarlyLine(std::string line) {
  std::vector<std::string>& buffer = OrvoUtilsCore::logArray;
  if (buffer.size() >= OrvoUtilsCore::maxBufferedLogs) {
    if (OrvoUtilsCore::logArrayDropped == 0)
      rr::log::warn(
          rr::format("[OrvoCommon]:the start-up log buffer holds {} lines: the oldest are dropped from "
                     "now on",
                     OrvoUtilsCore::maxBufferedLogs));
    std::size_t excess = buffer.size() - OrvoUtilsCore::maxBufferedLogs + 1;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(excess));
    OrvoUtilsCore::logArrayDropped += excess;
  }
  buffer.push_back(std::move(line));
}

}  // namespace

void OrvoUtilsCore::showLog(std::string_view message, OrvoLogType logType) {
  // Messages carry server answers, host messages and configuration values: one line each, of bounded size.
  std::string text = rr::outsideText(message, kLogLineLimit);
  if (show_log_to_console) {
    std::string line = "[OrvoCommon]:" + text;
    if (logType == OrvoLogType::Info)
      rr::log::info(line);
    else
      rr::log::error(line);
  }
  if (is_show_log_view) {
    if (std::size_t dropped = std::exchange(logArrayDropped, 0))
      printLogsToView(rr::format("({} earlier lines were dropped)", dropped));
    for (const std::string& buffered : std::exchange(logArray, {})) printLogsToView(buffered);
    printLogsToView(text);
  } else if (!commonIsInit) {
    bufferEarlyLine(std::move(text));
  }
}

}  // namespace OrvoAdComponent
