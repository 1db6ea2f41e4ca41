// The registry of data checks and what they report into.
#include "engine/assets/data_checks.hpp"

#include <algorithm>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/log/format.hpp"

namespace rr {

// Collects the findings about a data folder and keeps the named checks that produce them. A run
// hands one report to the checks in turn; they add problems and summary entries to the result
// object the caller owns. The helpers here turn a missing or unreadable asset into a problem and a
// false return, so a check can carry on with its next item.
void DataCheckReport::problem(std::string where, std::string what) {
  result_.problems.push_back({std::move(where), std::move(what)});
}

void DataCheckReport::checked(std::string what) { result_.checked.push_back(std::move(what)); }

bool DataCheckReport::sprite(const std::string& resource, const std::string& where) {
  // Counted before loading, so images that fail are in the total too, and one named twice counts
  // twice.
  ++sprites_;
  try {
    // The path test comes first: an unsafe path is not loaded and ends in the "not found" problem.
    if (Resources::isSafePath(resource) && currentResources().load<Sprite>(resource)) return true;
    problem(where, format("image \"{}\" not found (no .png or .jpg below the data folder)", resource));
  } catch (const std::exception& e) {
    problem(where, format("image \"{}\" cannot be read: {}", resource, e.what()));
  }
  return false;
}

// Only looks for the file; unlike sprite() it does not load it, so a template with broken content
// passes here.
bool DataCheckReport::requiredTemplate(const std::string& resource) {
  if (!currentResources().locate<Template>(resource).empty()) return true;
  problem(resource + ".prefab", "not found: the game instantiates this template");
  return false;
}

DataCheckRegistry& DataCheckRegistry::instance() {
  static DataCheckRegistry registry;
  return registry;
}

void DataCheckRegistry::add(std::string name, DataCheck check, DataCheckStage stage) {
  auto it = std::find_if(checks_.begin(), checks_.end(), [&](const Entry& e) { return e.name == name; });
  // Assigning in place keeps the entry's position, and with it the order in which checks run.
  if (it != checks_.end())
    *it = {std::move(name), std::move(check), stage};
  else
    checks_.push_back({std::move(name), std::move(check), stage});
}

void DataCheckRegistry::remove(std::string_view name) {
  std::erase_if(checks_, [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> DataCheckRegistry::names() const {
  std::vector<std::string> names;
  names.reserve(checks_.size());
  for (const Entry& e : checks_) names.push_back(e.name);
  return names;
}

void DataCheckRegistry::run(DataCheckReport& report) const {
  // A check may register or remove checks while it runs (it may register types): run a copy.
  std::vector<Entry> checks = checks_;
  // Compares by the declaration order of DataCheckStage, so Named comes before EveryFile; the
  // stable sort keeps the order of adding within a stage.
  std::stable_sort(checks.begin(), checks.end(),
                   [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
  for (const Entry& e : checks) {
    // Problems a check reported before it threw stay in the result; the stop is added after them.
    try {
      e.check(report);
    } catch (const std::exception& ex) {
      report.problem(report.dataDir().generic_string(),
                     format("the check \"{}\" stopped: {}", e.name, ex.what()));
    }
  }
}

std::vector<std::filesystem::path> dataFiles(const std::filesystem::path& dataDir,
                                             std::string_view extension) {
  std::vector<std::filesystem::path> files;
  // A folder that cannot be opened gives an empty list, not an exception.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dataDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension)
      files.push_back(std::filesystem::relative(it->path(), dataDir));
  // Directory order is unspecified, so sorting keeps reports the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace rr
