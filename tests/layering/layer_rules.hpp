// The layer table of docs/architecture.md and the include edges it allows. One list: the table is
// read from the document itself, so the rules the build is checked against are the ones a reader sees.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rr::layering {

// A malformed table; the message names the line.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Layer {
  std::string name;
  // Folders and files relative to the repository root ("engine/core", "sdk/ads/orvo_ad_manager.hpp").
  std::vector<std::string> paths;
  // Layer names; "engine-*" stands for every layer whose name starts with "engine-".
  std::vector<std::string> mayInclude;
};

// The rows of the first table after the line holding `marker`: a layer name, its paths and the
// layers it may include, each item in backticks.
std::vector<Layer> readLayerTable(std::string_view markdown, std::string_view marker = "<!-- layers -->");

class LayerTable {
 public:
  explicit LayerTable(std::vector<Layer> layers);

  // The layer whose path is the longest prefix of `file` (whole segments), or null.
  const Layer* layerOf(std::string_view file) const;
  // A layer may always include itself.
  bool allows(const Layer& from, const Layer& to) const;
  const std::vector<Layer>& layers() const { return layers_; }

 private:
  std::vector<Layer> layers_;
};

struct Violation {
  std::string file;  // relative to the root
  std::size_t line = 0;
  std::string message;
};

// "file:line: message".
std::string describe(const Violation& violation);

struct Scan {
  std::vector<Violation> violations;
  // Include edges between different layers: (from, to) -> count.
  std::map<std::pair<std::string, std::string>, int> edges;
};

// Every .cpp/.hpp/.h below the folders of the table's layers, every quoted #include in them that names
// a file of the tree (from the root, or next to the including file).
Scan scanTree(const std::filesystem::path& root, const LayerTable& table);

}  // namespace rr::layering
