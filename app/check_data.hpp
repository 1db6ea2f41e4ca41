// `railroller check-data [DIR]`: loads everything the shipped data refers to and reports each problem.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace rr::app {

// One problem: where (file, and row, column or node path) and what is wrong.
struct DataProblem {
  std::string where;
  std::string what;
};

struct DataCheckResult {
  std::vector<DataProblem> problems;
  // What was looked at, for the summary line ("4 tables", "123 images"...).
  std::vector<std::string> checked;
};

// Checks the data folder `dataDir`: the config tables and their rules, the localised images of every
// key in every language, the images the screens name, the sound clips, and every template. Needs
// the component types registered (registerAllTypes) so that templates can be read.
DataCheckResult checkData(const std::filesystem::path& dataDir);

// Prints one line per problem and a summary; returns 0 when there is none, 1 otherwise, 2 when
// `dataDir` is not a folder.
int runCheckData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace rr::app
