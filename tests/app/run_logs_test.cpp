// The files a run writes for support, from the program itself: a windowed run's log file (without
// secrets), none from a headless run, the report a fatal signal leaves with the saved game as it was,
// and the ad-decision trail of --ads-trail.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/child_process.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = RR_RAILROLLER;
const fs::path kData = fs::path(RR_SOURCE_DIR) / "data";

// An absent folder gives an empty list, because directory_iterator would throw on it; a run that
// wrote nothing then fails on the count. The order of the entries is unspecified, so callers check
// that there is exactly one before they read files[0].
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// The state folder of the child runs is the test's own.
class RunLogs : public ::testing::Test {
 protected:
  // The last argument 1 overwrites what an earlier test set, so no run is pointed at another
  // test's folder. The folder is only named here, not created.
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  fs::path logs() const { return dir / "state" / "railroller" / "logs"; }
  // Tests append their own options behind these. Two of them later replace args.back(), so there
  // the value to vary has to stay last in the list.
  std::vector<std::string> common() const {
    return {"--data", kData.string(), "--save-dir", (dir / "save").string()};
  }
  TempDir dir;
};

TEST_F(RunLogs, AWindowedRunWritesItsLogWithTheVersionAndWithoutTheSecrets) {
  std::vector<std::string> args = common();
  args.insert(args.end(), {"--frames", "5", "--settings",
                           (fs::path(RR_SOURCE_DIR) / "tests/app/publisher_cipher_settings.json").string()});
  ProcessEnd end = runProgram(kProgram, args);
  // This has to come before the exit code is asserted, or a machine without GL would fail instead
  // of skipping.
  if (end.output.find("no window can be opened") != std::string::npos) GTEST_SKIP() << "no GL here";
  ASSERT_EQ(end.exitCode, 0) << end.output;
  std::vector<fs::path> files = filesIn(logs());
  ASSERT_EQ(files.size(), 1u) << end.output;
  std::string text = readFileText(files[0]);
  // The match stops before the commit, which changes from build to build.
  EXPECT_NE(text.find("info railroller 0.1 (commit "), std::string::npos) << text;
  EXPECT_NE(text.find("window run ended after 5 frames"), std::string::npos) << text;
  // These checks would also pass on an empty log; the two above show that the log has content. On
  // failure only the string that was found is printed.
  for (const char* secret : {"kesdarop90715342", "Tq1qXyNn7bXe3kZj2pOx1C==", "Wd1nTn4NeN3fIh4nEo1mXv=="})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(RunLogs, AHeadlessRunWritesNoLogFile) {
  std::vector<std::string> args = common();
  args.insert(args.end(), {"--headless", "--frames", "5"});
  ProcessEnd end = runProgram(kProgram, args);
  ASSERT_EQ(end.exitCode, 0) << end.output;
  // Looking for the whole state folder, not just the logs in it, also catches a run that creates
  // empty folders.
  EXPECT_FALSE(fs::exists(dir / "state")) << end.output;
}

TEST_F(RunLogs, LogLevelLeavesOutTheLinesBelowIt) {
  std::vector<std::string> args = common();
  args.insert(args.end(), {"--headless", "--frames", "5", "--log-level", "warning"});
  ProcessEnd end = runProgram(kProgram, args);
  ASSERT_EQ(end.exitCode, 0) << end.output;
  EXPECT_EQ(end.output.find(" info "), std::string::npos) << end.output;
  // Replaces "warning", the value of --log-level. An unknown level must make the run fail, with
  // whichever non-zero code.
  args.back() = "loud";
  EXPECT_NE(runProgram(kProgram, args).exitCode, 0);
}

// Returns the tool's whole output, so two records compare as text. The check is an EXPECT because
// gtest's ASSERT macros only work in functions that return void.
std::string savedRecord(const std::vector<std::string>& common) {
  std::vector<std::string> args = common;
  args.insert(args.end(), {"tool", "prefs", "_SaveKey"});
  ProcessEnd end = runProgram(kProgram, args);
  EXPECT_EQ(end.exitCode, 0) << end.output;
  return end.output;
}

TEST_F(RunLogs, AFatalSignalWritesAReportAndLeavesTheSaveAsItWas) {
  std::vector<std::string> first = common();
  first.insert(first.end(), {"--headless", "--frames", "60"});
  ASSERT_EQ(runProgram(kProgram, first).exitCode, 0);
  std::string before = savedRecord(common());
  // Without a real record here, the comparison at the end could hold between two outputs that both
  // lack a save.
  ASSERT_NE(before.find("\"Coin\""), std::string::npos) << before;

  std::vector<std::string> args = common();
  // So many frames that the run is still going when the signal comes, yet below the 32-bit signed
  // limit of 2147483647.
  args.insert(args.end(), {"--headless", "--frames", "2000000000"});
  ChildProcess child(kProgram, args, dir / "out.txt");
  // Wherever the run is when the fault comes, the outcome must be the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  child.sendSignal(SIGSEGV);
  ProcessEnd end = child.wait(std::chrono::seconds(20));
  EXPECT_FALSE(end.timedOut);
  // The process must still die of the signal after writing its report, not leave with an ordinary
  // exit code.
  EXPECT_EQ(end.signal, SIGSEGV) << end.output;
  EXPECT_NE(end.output.find("fatal signal SIGSEGV; report written to " + logs().string() + "/crash-"),
            std::string::npos)
      << end.output;
  std::vector<fs::path> reports = filesIn(logs());
  // Headless runs write no log file, so the report is the only file in the folder.
  ASSERT_EQ(reports.size(), 1u);
  std::string report = readFileText(reports[0]);
  EXPECT_TRUE(report.starts_with("fatal signal 11 (SIGSEGV)\nrailroller 0.1 (commit ")) << report;
  EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << report;
  EXPECT_EQ(savedRecord(common()), before);
}

TEST_F(RunLogs, AdsTrailHoldsOneJsonLinePerDecisionFromTheBoot) {
  std::vector<std::string> args = common();
  // The bot gives consent, after which the menu asks for its ads.
  args.insert(args.end(),
              {"--headless", "--autoplay", "--frames", "300", "--ads-trail", (dir / "trail.jsonl").string()});
  ProcessEnd end = runProgram(kProgram, args);
  ASSERT_EQ(end.exitCode, 0) << end.output;
  std::ifstream in(dir / "trail.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The menu's banner and template ads, asked for at boot.
  ASSERT_GE(lines.size(), 2u);
  // Numbering starts at 1, and the loop below expects line i to carry i + 1, so a gap, a repeat or
  // a swap fails. The comma after the number keeps 1 from matching 10.
  EXPECT_TRUE(lines[0].starts_with("{\"sequence\":1,\"time\":")) << lines[0];
  EXPECT_NE(lines[0].find("\"kind\":\"banner\",\"location\":1,"), std::string::npos) << lines[0];
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\"sequence\":" + std::to_string(i + 1) + ","), std::string::npos) << lines[i];

  // Replaces the trail's path with one whose parent folder does not exist, so the file cannot be
  // opened.
  args.back() = (dir / "no-such-folder" / "trail.jsonl").string();
  end = runProgram(kProgram, args);
  EXPECT_EQ(end.exitCode, 2);
  EXPECT_NE(end.output.find("--ads-trail: '" + args.back() + "' cannot be written"), std::string::npos)
      << end.output;
}

}  // namespace
}  // namespace rr::test
