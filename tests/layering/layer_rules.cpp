/*
 * Checks a source tree's quoted includes against a table of layers written in markdown.
 * readLayerTable parses the table and throws TableError on a malformed one, LayerTable answers
 * which layer owns a file and which layers it may include, and scanTree walks the files and
 * gathers violations and counts of the edges between layers. Paths are compared as text relative
 * to the root, with forward slashes, so both sides must be in that form.
 */
#include "tests/layering/layer_rules.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace rr::layering {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> cells(std::string_view row) {
  // The row must not be blank, since front() is read unchecked; readLayerTable passes rows that
  // start with a bar. Only the outer bars are dropped, so "| a | | c |" gives "a", an empty cell
  // and "c".
  row = trim(row);
  if (row.front() == '|') row.remove_prefix(1);
  if (!row.empty() && row.back() == '|') row.remove_suffix(1);
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    std::size_t bar = row.find('|', start);
    out.push_back(
        trim(row.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

// The backticked items of a cell; text outside backticks is commentary.
std::vector<std::string> items(std::string_view cell) {
  std::vector<std::string> out;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
    std::size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    out.emplace_back(cell.substr(open + 1, close - open - 1));
    // Resuming after the closing backtick keeps the pairs in step: "`a`, or `b`" gives a and b,
    // not the text between them.
    open = close + 1;
  }
  return out;
}

bool isSeparatorRow(std::string_view row) {
  return row.find_first_not_of("|-: \t\r") == std::string_view::npos;
}

// `path` equals `prefix` or lies below it.
bool under(std::string_view path, std::string_view prefix) {
  if (path.size() < prefix.size() || path.substr(0, prefix.size()) != prefix) return false;
  // The character after the prefix must be a slash, so "src/ui" covers "src/ui/a.hpp" but not
  // "src/uikit/a.hpp".
  return path.size() == prefix.size() || path[prefix.size()] == '/';
}

bool isSource(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h";
}

// The quoted name of an `#include "..."` line, or empty.
std::string_view quotedInclude(std::string_view line) {
  // The result is a view into the caller's line and lasts only until that line is read over.
  // Spaces around the hash are accepted, and angle-bracket includes give an empty name.
  line = trim(line);
  if (line.empty() || line.front() != '#') return {};
  line = trim(line.substr(1));
  if (line.substr(0, 7) != "include") return {};
  line = trim(line.substr(7));
  if (line.empty() || line.front() != '"') return {};
  std::size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return {};
  return line.substr(1, close - 1);
}

}  // namespace

std::vector<Layer> readLayerTable(std::string_view markdown, std::string_view marker) {
  std::size_t at = markdown.find(marker);
  if (at == std::string_view::npos) throw TableError("no line with \"" + std::string(marker) + "\"");
  std::size_t lineNo =
      static_cast<std::size_t>(std::count(markdown.begin(), markdown.begin() + at, '\n')) + 1;
  std::istringstream in{std::string(markdown.substr(at))};
  std::string line;
  std::getline(in, line);  // the marker itself
  std::vector<Layer> layers;
  std::set<std::string> names;
  bool inTable = false, header = true;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string_view row = trim(line);
    if (row.empty() || row.front() != '|') {
      // Prose between the marker and the table is skipped, but once rows have begun the first line
      // that is not a row ends the table.
      if (inTable) break;
      continue;
    }
    inTable = true;
    if (header || isSeparatorRow(row)) {
      header = false;
      continue;
    }
    auto columns = cells(row);
    auto where = "line " + std::to_string(lineNo) + ": ";
    if (columns.size() != 3)
      throw TableError(where + "a layer row has three columns (layer, paths, may include)");
    auto name = items(columns[0]);
    if (name.size() != 1) throw TableError(where + "the first column names one layer in backticks");
    if (!names.insert(name[0]).second) throw TableError(where + "layer `" + name[0] + "` appears twice");
    Layer layer{name[0], items(columns[1]), items(columns[2])};
    if (layer.paths.empty()) throw TableError(where + "layer `" + layer.name + "` has no paths");
    layers.push_back(std::move(layer));
  }
  if (layers.empty()) throw TableError("no layer rows after \"" + std::string(marker) + "\"");
  // Checked only after the whole table is read, so a layer may name one listed further down. A
  // name ending in a star passes even when it matches no layer.
  for (const Layer& layer : layers)
    for (const std::string& allowed : layer.mayInclude) {
      bool known = allowed.ends_with('*') || names.count(allowed);
      if (!known)
        throw TableError("layer `" + layer.name + "` may include `" + allowed + "`, which is no layer");
    }
  return layers;
}

LayerTable::LayerTable(std::vector<Layer> layers) : layers_(std::move(layers)) {}

const Layer* LayerTable::layerOf(std::string_view file) const {
  const Layer* best = nullptr;
  std::size_t bestLength = 0;
  for (const Layer& layer : layers_)
    for (const std::string& path : layer.paths)
      if (under(file, path) && path.size() >= bestLength) {
        best = &layer;
        bestLength = path.size();
      }
  return best;
}

bool LayerTable::allows(const Layer& from, const Layer& to) const {
  // Compares addresses, so both layers must come from this table's own list, as layerOf returns
  // them.
  if (&from == &to) return true;
  for (const std::string& allowed : from.mayInclude) {
    if (allowed == to.name) return true;
    // The star matches any ending, even an empty one: "ui*" allows "ui" and "ui_shop". Permission
    // is not passed on, so what an allowed layer may include has to be listed here too.
    if (allowed.ends_with('*') &&
        to.name.starts_with(std::string_view(allowed).substr(0, allowed.size() - 1)))
      return true;
  }
  return false;
}

std::string describe(const Violation& violation) {
  return violation.file + ":" + std::to_string(violation.line) + ": " + violation.message;
}

Scan scanTree(const std::filesystem::path& root, const LayerTable& table) {
  namespace fs = std::filesystem;
  // A set, so that a folder nested in another layer's folder is not scanned twice and violations
  // come out in path order.
  std::set<std::string> files;
  for (const Layer& layer : table.layers())
    for (const std::string& path : layer.paths) {
      fs::path full = root / path;
      // A file listed by name is scanned whatever its extension, while folders yield only C++
      // sources and headers.
      if (fs::is_regular_file(full)) {
        files.insert(path);
      } else if (fs::is_directory(full)) {
        for (const auto& entry : fs::recursive_directory_iterator(full))
          if (entry.is_regular_file() && isSource(entry.path()))
            files.insert(entry.path().lexically_relative(root).generic_string());
      } else {
        throw TableError("layer `" + layer.name + "`: no file or folder " + path);
      }
    }

  Scan scan;
  for (const std::string& file : files) {
    // Asked again for each file, because the folder it was found through may belong to a different
    // layer than the longer path that owns it.
    const Layer* from = table.layerOf(file);
    std::ifstream in(root / file);
    std::string line;
    for (std::size_t lineNo = 1; std::getline(in, line); ++lineNo) {
      std::string_view name = quotedInclude(line);
      if (name.empty()) continue;
      std::string target;
      // The root is tried before the including file's own folder. Normalizing turns
      // "ui/../core/a.hpp" into "core/a.hpp", without which the prefix match would give it to the
      // wrong layer.
      if (fs::is_regular_file(root / name))
        target = fs::path(name).lexically_normal().generic_string();
      else if (fs::path beside = fs::path(file).parent_path() / name; fs::is_regular_file(root / beside))
        target = beside.lexically_normal().generic_string();
      else
        continue;  // a library's header
      const Layer* to = table.layerOf(target);
      if (!to) {
        scan.violations.push_back({file, lineNo, "includes " + target + ", which belongs to no layer"});
        continue;
      }
      if (from == to) continue;
      // Counted before the permission check, so forbidden edges appear in the totals as well.
      ++scan.edges[{from->name, to->name}];
      if (!table.allows(*from, *to))
        scan.violations.push_back(
            {file, lineNo, from->name + " may not include " + target + " (" + to->name + ")"});
    }
  }
  return scan;
}

}  // namespace rr::layering
