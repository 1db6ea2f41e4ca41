// `railroller check-data [DIR]`: runs every layer's registered data checks and reports each problem.
#pragma once
#include <filesystem>
#include <ostream>

#include "engine/assets/data_checks.hpp"

namespace rr::app {

// Checks the data folder `dataDir` with every check the layers registered with their types (the tables
// and their rules, the localised images, the images and templates the code names, the sound clips, the
// SDK's configuration and templates, every template, material and font reference). Needs the types
// registered (registerAllTypes).
DataCheckResult checkData(const std::filesystem::path& dataDir);

// Prints one line per problem and a summary; returns 0 when there is none, 1 otherwise, 2 when
// `dataDir` is not a folder.
int runCheckData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace rr::app
