// The tool subcommands: CSV records as JSON, the preference store listed or one value exactly.
#include "app/tool_commands.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/preference_store.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::app {
namespace {

using testing::HasSubstr;

// A comma or line break inside quotes stays in its field, and the bare \n there comes out as \r\n.
// The blank line becomes a record with one empty field, while the final newline adds none.
TEST(ToolCsv, PrintsTheRecordsAsJson) {
  test::TempDir dir;
  std::ofstream(dir / "t.csv", std::ios::binary) << "id,name\n1,\"a,b\"\n\n2,\"line\nnext\",中文\n";
  std::ostringstream out, err;
  EXPECT_EQ(runToolCsv(dir / "t.csv", out, err), 0);
  EXPECT_EQ(out.str(), "[[\"id\",\"name\"],[\"1\",\"a,b\"],[\"\"],[\"2\",\"line\\r\\nnext\",\"中文\"]]\n");
  EXPECT_EQ(err.str(), "");
}

TEST(ToolCsv, ReportsTheParsersMessageOrAnUnreadableFile) {
  test::TempDir dir;
  std::ofstream(dir / "bad.csv", std::ios::binary) << "id\n1\n\"open\n";
  std::ostringstream out, err;
  EXPECT_EQ(runToolCsv(dir / "bad.csv", out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("bad.csv, line 3: CSV文件的格式有错误"));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(runToolCsv(dir / "absent.csv", out, err), 2);
}

TEST(ToolPrefs, ListsKindsAndValuesOrOneValueExactly) {
  test::TempDir dir;
  {
    // The inner scope destroys this store once it is saved, so the tool reads what is on disk.
    PreferenceStore store(dir / PreferenceStore::kFileName);
    store.setString("_SaveKey", "{\"Coin\":5}");
    store.setInt("st_key_privacy_panel", 1);
    store.setFloat("volume", 0.5f);
    store.setString("note", "two\nlines\tand \\");
    ASSERT_TRUE(store.save());
  }
  std::ostringstream out, err;
  EXPECT_EQ(runToolPrefs(dir.path(), std::nullopt, out, err), 0);
  // Rows come out ordered by key, not by insertion: "note" was set last but is listed second.
  // Newline, tab and backslash are escaped so that each entry keeps to one line.
  EXPECT_EQ(out.str(),
            "_SaveKey\ttext\t{\"Coin\":5}\n"
            "note\ttext\ttwo\\nlines\\tand \\\\\n"
            "st_key_privacy_panel\tint\t1\n"
            "volume\tfloat\t0.5\n");
  // A single value is printed raw, with just a newline added, unlike its escaped form in the
  // listing.
  std::ostringstream one;
  EXPECT_EQ(runToolPrefs(dir.path(), "note", one, err), 0);
  EXPECT_EQ(one.str(), "two\nlines\tand \\\n");
  EXPECT_EQ(runToolPrefs(dir.path(), "absent", one, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("no key \"absent\""));
}

TEST(ToolPrefs, MissingStoreIsReportedAndNotCreated) {
  test::TempDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(runToolPrefs(dir / "nothing", std::nullopt, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("no preference store at"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nothing"));
}

}  // namespace
}  // namespace rr::app
