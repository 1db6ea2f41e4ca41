/*
 * These tests hold the layer rules to small hand-written inputs. Table text goes through
 * readLayerTable into a LayerTable, which is then asked directly which layer a path belongs to and
 * which layers may include which. The scan tests write a little source tree into a temporary
 * folder and pass its root to scanTree together with the same table. Most expectations therefore
 * follow from kTable, and changing a row there moves results in several tests at once.
 */
#include "tests/layering/layer_rules.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.hpp"

namespace rr::layering {
namespace {

// Each row sets up one rule: `low/open.hpp` is claimed by `mid` though it lies under `low`,
// `mid/top` is nested inside `mid`, and `low*` has to cover both `low` and `low-extra`. The bar in
// the prose and the second table must both be ignored by the reader.
const char* kTable = R"(# Doc
Some text with a | bar that is no table.

<!-- layers -->
| layer | folders and files | may include |
|---|---|---|
| `low` | `low` | |
| `low-extra` | `extra` | `low` |
| `mid` | `mid` `low/open.hpp` | `low*` |
| `top` | `mid/top` | `mid` `low` |

| other | table |
|---|---|
| `x` | `y` |
)";

TEST(LayerTableTest, ReadsTheRowsAfterTheMarkerUpToTheTableEnd) {
  auto layers = readLayerTable(kTable);
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(layers[2].name, "mid");
  EXPECT_EQ(layers[2].paths, (std::vector<std::string>{"mid", "low/open.hpp"}));
  EXPECT_EQ(layers[3].mayInclude, (std::vector<std::string>{"mid", "low"}));
  EXPECT_TRUE(layers[0].mayInclude.empty());
}

TEST(LayerTableTest, MalformedTablesNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"| `a` | `a` | |\n", "no line with \"<!-- layers -->\""},
      {"<!-- layers -->\n|h|h|h|\n|-|-|-|\n| `a` | `a` |\n", "line 4: a layer row has three columns"},
      {"<!-- layers -->\n|h|h|h|\n|-|-|-|\n| `a` | `a` | |\n| `a` | `b` | |\n",
       "line 5: layer `a` appears twice"},
      {"<!-- layers -->\n|h|h|h|\n|-|-|-|\n| a | `a` | |\n", "line 4: the first column names one layer"},
      {"<!-- layers -->\n|h|h|h|\n|-|-|-|\n| `a` | | |\n", "line 4: layer `a` has no paths"},
      {"<!-- layers -->\n|h|h|h|\n|-|-|-|\n| `a` | `a` | `b` |\n",
       "layer `a` may include `b`, which is no layer"},
      {"<!-- layers -->\n\ntext\n", "no layer rows"},
  };
  for (const Case& c : cases) {
    try {
      readLayerTable(c.text);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TableError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// `mid/topping/a.cpp` stays in `mid`, because `mid/top` matches only as a complete segment;
// `lower/a.hpp` misses `low` for the same reason.
TEST(LayerTableTest, AFileBelongsToTheLongestPathHoldingItWholeSegmentsOnly) {
  LayerTable table(readLayerTable(kTable));
  struct Case {
    const char* file;
    const char* layer;  // null: none
  } cases[] = {
      {"low/a.hpp", "low"},     {"low/sub/a.hpp", "low"},     {"low/open.hpp", "mid"},
      {"mid/a.cpp", "mid"},     {"mid/top/a.cpp", "top"},     {"mid/topping/a.cpp", "mid"},
      {"lower/a.hpp", nullptr}, {"extra/a.hpp", "low-extra"}, {"none.cpp", nullptr},
  };
  for (const Case& c : cases) {
    const Layer* layer = table.layerOf(c.file);
    // The left side is a std::string, so this compares text, not pointers.
    EXPECT_EQ(layer ? layer->name : "(none)", c.layer ? c.layer : "(none)") << c.file;
  }
}

TEST(LayerTableTest, AllowsItselfTheNamedLayersAndPrefixes) {
  LayerTable table(readLayerTable(kTable));
  auto& l = table.layers();
  const Layer &low = l[0], &extra = l[1], &mid = l[2], &top = l[3];
  EXPECT_TRUE(table.allows(low, low));
  EXPECT_FALSE(table.allows(low, extra));
  EXPECT_TRUE(table.allows(extra, low));
  EXPECT_TRUE(table.allows(mid, low));
  EXPECT_TRUE(table.allows(mid, extra));  // `low*`
  EXPECT_FALSE(table.allows(mid, top));
  EXPECT_TRUE(table.allows(top, mid));
  // `top` names `low` without a star, so `low-extra` is not let in along with it.
  EXPECT_FALSE(table.allows(top, extra));
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before a scan reads it.
  std::ofstream(file) << text;
}

TEST(LayerScanTest, NamesFileAndLineOfEachForbiddenIncludeAndCountsTheEdges) {
  rr::test::TempDir root;
  write(root / "low/a.hpp", "#pragma once\n");
  write(root / "low/open.hpp", "#pragma once\n#include \"low/a.hpp\"\n");
  // `third_party.h` names no file of the tree and is passed over; `a.hpp` is found beside the
  // including file, inside the same layer, and so gives no edge.
  write(root / "low/b.cpp",
        "#include \"low/a.hpp\"\n"
        "#include <vector>\n"
        "#include \"third_party.h\"\n"
        "  #  include \"mid/m.hpp\"  // up\n"
        "// #include \"mid/m.hpp\" is a comment\n"
        "#include \"a.hpp\"\n"
        "#include \"loose/x.hpp\"\n");
  write(root / "mid/m.hpp", "#pragma once\n#include \"low/open.hpp\"\n#include \"low/a.hpp\"\n");
  write(root / "mid/top/t.cpp",
        "#include \"mid/m.hpp\"\n#include \"low/open.hpp\"\n#include \"extra/e.hpp\"\n");
  write(root / "extra/e.hpp", "#pragma once\n");
  write(root / "loose/x.hpp", "#pragma once\n");
  // The extension keeps this file out of the scan; otherwise it would add a second edge from `low`
  // to `mid`.
  write(root / "low/notes.txt", "#include \"mid/m.hpp\"\n");

  Scan scan = scanTree(root.path(), LayerTable(readLayerTable(kTable)));
  std::vector<std::string> seen;
  for (const Violation& v : scan.violations) seen.push_back(describe(v));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "low/b.cpp:4: low may not include mid/m.hpp (mid)",
                      "low/b.cpp:7: includes loose/x.hpp, which belongs to no layer",
                      "mid/top/t.cpp:3: top may not include extra/e.hpp (low-extra)",
                  }));
  using Edges = std::map<std::pair<std::string, std::string>, int>;
  // Forbidden edges are counted too. The two from `mid` to `low` come from `mid/m.hpp` and from
  // `low/open.hpp`, which both include `low/a.hpp`; the include of `low/open.hpp` by `mid/m.hpp`
  // stays within `mid`.
  EXPECT_EQ(
      scan.edges,
      (Edges{{{"low", "mid"}, 1}, {{"mid", "low"}, 2}, {{"top", "mid"}, 2}, {{"top", "low-extra"}, 1}}));
}

// Only `low` exists in this tree, so the other paths of kTable have nothing behind them.
TEST(LayerScanTest, APathOfTheTableThatIsMissingIsAnError) {
  rr::test::TempDir root;
  write(root / "low/a.hpp", "#pragma once\n");
  EXPECT_THROW(scanTree(root.path(), LayerTable(readLayerTable(kTable))), TableError);
}

}  // namespace
}  // namespace rr::layering
