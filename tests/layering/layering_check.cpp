// layering_check ROOT [--matrix]: checks every #include of the tree against the layer table of
// ROOT/docs/architecture.md; prints "file:line: what" for each forbidden edge and exits 1 on any.
// --matrix also prints the count of include edges between layers.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/layering/layer_rules.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: layering_check ROOT [--matrix]\n";
    return 2;
  }
  std::filesystem::path root = argv[1];
  bool matrix = argc > 2 && std::string(argv[2]) == "--matrix";
  std::filesystem::path doc = root / "docs/architecture.md";
  std::ifstream in(doc);
  if (!in) {
    std::cerr << doc.string() << ": cannot read the layer table\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    rr::layering::LayerTable table(rr::layering::readLayerTable(text.str()));
    rr::layering::Scan scan = rr::layering::scanTree(root, table);
    if (matrix)
      for (const auto& [edge, count] : scan.edges)
        std::cout << edge.first << " -> " << edge.second << " " << count << "\n";
    for (const auto& violation : scan.violations) std::cerr << rr::layering::describe(violation) << "\n";
    if (!scan.violations.empty()) {
      std::cerr << scan.violations.size() << " include(s) cross the layers of docs/architecture.md\n";
      return 1;
    }
  } catch (const rr::layering::TableError& error) {
    std::cerr << doc.string() << ": " << error.what() << "\n";
    return 2;
  }
  return 0;
}
