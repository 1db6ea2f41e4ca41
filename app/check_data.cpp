// The data checker: the checks are the layers' (registered with their types); this runs them over one
// data folder and prints what they found.
#include "app/check_data.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "shell/config/game_config_data_base.hpp"

namespace rr::app {

DataCheckResult checkData(const std::filesystem::path& dataDir) {
  DataCheckResult result;
  EngineOptions options;
  options.dataRoot = dataDir;
  Engine engine(options);
  // The tables are read again from this folder, not from a cache of another.
  GameConfigDataBase::ClearCache();
  DataCheckReport report(dataDir, result);
  DataCheckRegistry::instance().run(report);
  report.checked(format("{} images", report.sprites()));
  GameConfigDataBase::ClearCache();
  return result;
}

int runCheckData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  // Exit code 2 means the check could not start, which keeps it apart from 1, where it ran and
  // found problems. Only this message goes to `err`; the findings themselves go to `out`.
  if (!std::filesystem::is_directory(dataDir)) {
    err << "check-data: '" << dataDir.string() << "' is not a folder\n";
    return 2;
  }
  DataCheckResult result = checkData(dataDir);
  for (const DataProblem& p : result.problems) out << p.where << ": " << p.what << '\n';
  std::string summary;
  // The separator goes in front of each part except the first, so "a" and "b" give "a, b" with
  // nothing to trim at the end.
  for (const std::string& part : result.checked) summary += (summary.empty() ? "" : ", ") + part;
  if (result.problems.empty()) {
    out << "check-data: " << dataDir.string() << " is fine (" << summary << ")\n";
    return 0;
  }
  out << "check-data: " << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
      << " in " << dataDir.string() << " (" << summary << ")\n";
  return 1;
}

}  // namespace rr::app
