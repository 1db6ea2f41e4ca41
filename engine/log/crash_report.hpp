// What a fatal signal leaves behind: a short report (the signal, a backtrace, the program's version)
// in a file a player can send. The handler only writes and then lets the signal end the process as
// it would have: no exit handler, destructor or save runs, so the saved game stays as it was.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace rr::log {

// Handles SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT from now on: the report goes to a new file
// "crash-<stamp>.txt" of `folder` (made now; the oldest reports beyond `keep` are removed), its
// path to standard error and, when `logDescriptor` is an open file, to that run's log. The
// handler runs on its own stack, so a stack overflow is reported too. Returns the report's path.
std::filesystem::path installCrashReport(const std::filesystem::path& folder, std::string_view versionLine,
                                         int logDescriptor = -1, std::size_t keep = 10);

}  // namespace rr::log
