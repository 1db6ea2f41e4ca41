// Debugger routing.
#include "shell/common/debugger.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "shell/common/debug_log_list.hpp"

namespace {
// Routes three log levels by one flag: on a device the lines join the debug window's list without
// their level, elsewhere they go to rr::log. Until SetOnDevice(true) is called, rr::log gets them.
bool gOnDevice = false;
}

void Debugger::SetOnDevice(bool onDevice) { gOnDevice = onDevice; }
bool Debugger::OnDevice() { return gOnDevice; }

void Debugger::Log(std::string_view message) {
  if (gOnDevice)
    DebugLogList::Log(std::string(message));
  else
    rr::log::info(message);
}

void Debugger::LogWarning(std::string_view message) {
  if (gOnDevice)
    DebugLogList::Log(std::string(message));
  else
    rr::log::warn(message);
}

void Debugger::LogError(std::string_view message) {
  if (gOnDevice)
    DebugLogList::Log(std::string(message));
  else
    rr::log::error(message);
}
