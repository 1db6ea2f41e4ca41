// What this build of the program is: its version and the commit it was built from.
#pragma once
#include <string>

namespace rr::app {

// "0.1", the project's version.
const char* buildVersion();
// `git describe` of the source tree at configure time, or "unknown" outside a git checkout.
const char* buildCommit();
// "railroller 0.1 (commit 5632028)": one line for --version, the log and crash reports.
std::string versionLine();

}  // namespace rr::app
