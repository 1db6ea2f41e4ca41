/*
 * Joins the build's version and commit into one line.
 */
#include "app/build_info.hpp"

namespace rr::app {

std::string versionLine() {
  return std::string("railroller ") + buildVersion() + " (commit " + buildCommit() + ")";
}

}  // namespace rr::app
