// Checks of a data folder. Each layer registers the checks of the data it owns beside its component
// types; `check-data` runs them all and prints what they report.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.hpp"

namespace rr {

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

// What a check reports into while it runs over the data folder of the current engine.
class DataCheckReport {
 public:
  DataCheckReport(std::filesystem::path dataDir, DataCheckResult& result)
      : dataDir_(std::move(dataDir)), result_(result) {}

  const std::filesystem::path& dataDir() const { return dataDir_; }
  void problem(std::string where, std::string what);
  void checked(std::string what);
  // Whether the sprite at `resource` loads; a problem for `where` when it does not. Every sprite
  // looked at is counted for the summary.
  bool sprite(const std::string& resource, const std::string& where);
  int sprites() const { return sprites_; }
  // Whether a template the code instantiates by this fixed path is there; a problem when it is not.
  bool requiredTemplate(const std::string& resource);
  std::size_t problemCount() const { return result_.problems.size(); }

 private:
  std::filesystem::path dataDir_;
  DataCheckResult& result_;
  int sprites_ = 0;
};

using DataCheck = std::function<void(DataCheckReport&)>;

// The checks of what the code and the tables name run first; the sweeps over every file of a kind
// after them, so that a missing file is reported before the files that refer to it.
enum class DataCheckStage { Named, EveryFile };

class DataCheckRegistry {
 public:
  static DataCheckRegistry& instance();

  // Adds the check called `name` ("<layer>.<what>"), or replaces the one of that name in its place, so
  // that registering a layer's types twice is harmless.
  void add(std::string name, DataCheck check, DataCheckStage stage = DataCheckStage::Named);
  void remove(std::string_view name);
  std::vector<std::string> names() const;
  // Runs every check, stage by stage, each stage in the order first added. A check that throws is one problem
  // named after it, and the others still run.
  void run(DataCheckReport& report) const;

 private:
  struct Entry {
    std::string name;
    DataCheck check;
    DataCheckStage stage;
  };
  std::vector<Entry> checks_;
};

// The files ending in `extension` below `dataDir`, as paths relative to it, sorted.
std::vector<std::filesystem::path> dataFiles(const std::filesystem::path& dataDir,
                                             std::string_view extension);

// Every file ending in `extension` loads as an `Asset`; `inspect` may report more of a loaded one (it
// gets the file's name relative to the data folder). Counted as `kind` in the summary.
template <class Asset>
void checkEveryFile(DataCheckReport& report, std::string_view extension, std::string_view kind,
                    const std::function<void(const Asset&, const std::string& file)>& inspect = {}) {
  std::vector<std::filesystem::path> files = dataFiles(report.dataDir(), extension);
  for (const std::filesystem::path& relative : files) {
    std::string file = relative.generic_string();
    std::string resource = std::filesystem::path(relative).replace_extension().generic_string();
    try {
      std::shared_ptr<Asset> asset = currentResources().load<Asset>(resource);
      if (asset && inspect) inspect(*asset, file);
    } catch (const std::exception& e) {
      report.problem(file, e.what());
    }
  }
  report.checked(std::to_string(files.size()) + " " + std::string(kind));
}

}  // namespace rr
