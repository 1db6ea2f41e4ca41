// Data checks: the registry runs what the layers registered, and the report names where and what.
#include "engine/assets/data_checks.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

// Exercises the registry that runs named data checks and the report in which they collect
// problems. A check receives the report and adds to it; the report writes into a DataCheckResult
// owned by the test, which is read once the run is over. The helper here flattens those problems
// to one "where: what" line each, so that a whole result can be compared, or printed when a count
// is wrong.
std::string lines(const DataCheckResult& result) {
  std::string text;
  for (const DataProblem& p : result.problems) text += p.where + ": " + p.what + "\n";
  return text;
}

TEST(DataCheckRegistry, RunsStageByStageInOrderAndReplacesByName) {
  test::TempDir dir;
  Engine engine{EngineOptions{dir.path()}};
  DataCheckRegistry registry;
  std::string order;
  // Registered first but in the EveryFile stage, so it has to run after the two checks that name
  // no stage.
  registry.add(
      "a.sweep", [&](DataCheckReport&) { order += "S"; }, DataCheckStage::EveryFile);
  registry.add("a.first", [&](DataCheckReport&) { order += "1"; });
  registry.add("b.second", [&](DataCheckReport&) { order += "2"; });
  // A layer registering its types again replaces its check in place.
  registry.add("a.first", [&](DataCheckReport&) { order += "one"; });
  // The list keeps the order of registration, not of running: the sweep stands first here although
  // it runs last, and the replaced a.first keeps its place ahead of b.second.
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"a.sweep", "a.first", "b.second"}));
  DataCheckResult result;
  DataCheckReport report(dir.path(), result);
  registry.run(report);
  EXPECT_EQ(order, "one2S");
  registry.remove("b.second");
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"a.sweep", "a.first"}));
}

TEST(DataCheckRegistry, ACheckThatThrowsIsOneProblemAndTheOthersRun) {
  test::TempDir dir;
  Engine engine{EngineOptions{dir.path()}};
  DataCheckRegistry registry;
  registry.add("x.broken", [](DataCheckReport&) { throw std::runtime_error("table cache gone"); });
  registry.add("x.fine", [](DataCheckReport& r) { r.problem("Excels/x.csv, id 3", "price below zero"); });
  DataCheckResult result;
  DataCheckReport report(dir.path(), result);
  registry.run(report);
  // The exception becomes a problem located at the data folder, with the check's name and the
  // exception's text. The line of x.fine after it shows that the run went on.
  EXPECT_EQ(lines(result), dir.path().generic_string() +
                               ": the check \"x.broken\" stopped: table cache gone\n" +
                               "Excels/x.csv, id 3: price below zero\n");
}

TEST(DataCheckReport, MissingAndUnreadableFilesNameWhereAndWhat) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "Pics");
  std::ofstream(dir / "Pics/bad.png", std::ios::binary) << "not a png";
  std::ofstream(dir / "Pics/broken.prefab") << "{\"name\": ";
  std::ofstream(dir / "Pics/fine.prefab") << R"({"name": "Fine"})";
  Engine engine{EngineOptions{dir.path()}};
  registerPictureAndFontLoaders();
  DataCheckResult result;
  DataCheckReport report(dir.path(), result);
  EXPECT_FALSE(report.sprite("Pics/none", "the menu"));
  EXPECT_FALSE(report.sprite("Pics/bad", "the shop"));
  // A path that leads out of the data folder is reported in the same words as a missing picture.
  EXPECT_FALSE(report.sprite("../outside", "the wheel"));
  EXPECT_FALSE(report.requiredTemplate("Pics/absent"));
  EXPECT_TRUE(report.requiredTemplate("Pics/fine"));
  checkEveryFile<Template>(report, ".prefab", "templates");
  // Failed lookups count as well: none, bad and outside make 3.
  EXPECT_EQ(report.sprites(), 3);
  // Three pictures, the absent template and the broken one make five; Pics/fine adds nothing.
  ASSERT_EQ(result.problems.size(), 5u) << lines(result);
  EXPECT_EQ(result.problems[0].where, "the menu");
  EXPECT_EQ(result.problems[0].what, "image \"Pics/none\" not found (no .png or .jpg below the data folder)");
  EXPECT_EQ(result.problems[1].where, "the shop");
  // Only the beginning is compared, which leaves the wording of the reading error open.
  EXPECT_EQ(result.problems[1].what.rfind("image \"Pics/bad\" cannot be read: ", 0), 0u);
  EXPECT_EQ(result.problems[2].what,
            "image \"../outside\" not found (no .png or .jpg below the data folder)");
  EXPECT_EQ(result.problems[3].where, "Pics/absent.prefab");
  EXPECT_EQ(result.problems[3].what, "not found: the game instantiates this template");
  EXPECT_EQ(result.problems[4].where, "Pics/broken.prefab");
  // The sweep counts the files it finds, readable or not: broken and fine. The absent template has
  // no file and is not counted.
  EXPECT_EQ(result.checked, (std::vector<std::string>{"2 templates"}));
}

}  // namespace
}  // namespace rr
