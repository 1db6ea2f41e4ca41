// Recording and replay, from the program itself: a bot's levels and a scripted player's taps replay
// to the same end; a changed recording, another data folder or another build are found out.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/child_process.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = RR_RAILROLLER;
const fs::path kData = fs::path(RR_SOURCE_DIR) / "data";

// The level lines of a levels run ("Level 2: won, deaths 0, game time 16.5 s, coins 190").
std::string levelLines(const std::string& output) {
  // Each piece starts at "Level ", not at the start of its line, so whatever stands before it does
  // not count when two runs are compared.
  std::string lines;
  std::size_t at = 0;
  while ((at = output.find("Level ", at)) != std::string::npos) {
    std::size_t end = output.find('\n', at);
    lines += output.substr(at, end - at) + "\n";
    // Continues from the line's end. When the last line has no newline, end is npos: substr has
    // taken the rest, and the next find returns npos and ends the loop.
    at = end;
  }
  return lines;
}

// Starts the program again as a tool on the given folder and returns all it prints, so two saves
// can be compared as text.
std::string storedSave(const fs::path& saveDir) {
  ProcessEnd end = runProgram(kProgram, {"--save-dir", saveDir.string(), "tool", "prefs", "_SaveKey"});
  EXPECT_EQ(end.exitCode, 0) << end.output;
  return end.output;
}

// The tests share one recording and one save folder, so none may change them. A test that needs an
// altered recording writes a copy into a TempDir of its own.
class RunRecord : public ::testing::Test {
 protected:
  // Records a bot over levels 1 to 3 (once for the suite: it is the slow part).
  static void SetUpTestSuite() {
    // Nothing is asserted here; the run's end is kept in recorded_ so that the first test can
    // check its exit code and output.
    dir_ = new TempDir;
    recorded_ = new ProcessEnd(runProgram(
        kProgram, {"--headless", "--autoplay", "--levels", "1-3", "--data", kData.string(), "--save-dir",
                   (*dir_ / "save").string(), "--record", (*dir_ / "levels.rec").string()}));
  }
  static void TearDownTestSuite() {
    delete recorded_;
    delete dir_;
  }
  static fs::path recording() { return *dir_ / "levels.rec"; }
  // Passes no save folder, bot or script: what the replay does has to come from the recording. The
  // three minutes leave time to play whole levels again.
  ProcessEnd replay(const fs::path& file, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--data", kData.string(), "--replay", file.string()};
    args.insert(args.end(), more.begin(), more.end());
    return runProgram(kProgram, args, std::chrono::minutes(3));
  }
  static TempDir* dir_;
  static ProcessEnd* recorded_;
};
TempDir* RunRecord::dir_ = nullptr;
ProcessEnd* RunRecord::recorded_ = nullptr;

TEST_F(RunRecord, ABotOverLevelsOneToThreeReplaysToTheSameSaveRecordAndResults) {
  ASSERT_EQ(recorded_->exitCode, 0) << recorded_->output;
  ASSERT_NE(recorded_->output.find("3 of 3 levels won"), std::string::npos);
  std::string save = storedSave(*dir_ / "save");
  // With levels 1 to 3 won, the record stands at level 4.
  ASSERT_NE(save.find("\"OutLevel\":4"), std::string::npos) << save;
  // The recording ends with the save record the run left.
  std::string text = readFileText(recording());
  // Searching from the back finds the end line. If there were none, rfind would give npos and
  // substr would throw, which fails the test.
  std::string last = text.substr(text.rfind("{\"end\":"));
  // The save is JSON held in a JSON string, so its inner quotes appear in the file with a
  // backslash before them, and the searched text needs them too.
  EXPECT_NE(last.find("\"save\":" + std::string("\"{\\\"DateVersions\\\"")), std::string::npos) << last;

  ProcessEnd replayed = replay(recording());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  // The message is looked for in two parts because the frame count stands between them.
  EXPECT_NE(replayed.output.find("replay: "), std::string::npos);
  EXPECT_NE(replayed.output.find("frames as recorded; the save record and the game's"), std::string::npos)
      << replayed.output;
  // These lines hold deaths, game time and coins, so equal text means that each level went the
  // same way, not only that it was won.
  EXPECT_EQ(levelLines(replayed.output), levelLines(recorded_->output));
  // The player's save was not the replay's.
  EXPECT_EQ(storedSave(*dir_ / "save"), save);
}

TEST_F(RunRecord, AScriptedPlayersTapsReplayWithoutTheScript) {
  TempDir dir;
  fs::path script = fs::path(RR_SOURCE_DIR) / "tests/e2e/settings_music_off.qa";
  ProcessEnd recorded =
      runProgram(kProgram, {"--headless", "--script", script.string(), "--data", kData.string(), "--save-dir",
                            (dir / "save").string(), "--record", (dir / "taps.rec").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::string text = readFileText(dir / "taps.rec");
  // Both checks show that the recording holds a tap and its effect on the save; without them an
  // equal replay would prove little.
  EXPECT_NE(text.find("[\"button\",0,true]"), std::string::npos);
  EXPECT_NE(text.find("\\\"isMusic\\\":false"), std::string::npos);
  ProcessEnd replayed = replay(dir / "taps.rec");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;

  // Without its input the run ends elsewhere, and the replay says so.
  std::string cut;
  // Drops each line that carries input and keeps the others, among them the end line with music
  // off. The replay, which gets no taps, then reaches a different save.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find("\"in\":") == std::string::npos) cut += line + "\n";
  writeFileText(dir / "no-taps.rec", cut);
  ProcessEnd differs = replay(dir / "no-taps.rec");
  // Exit code 1 stands for a replay that ran and differed; the tests below expect 2 for a
  // recording that is refused.
  EXPECT_EQ(differs.exitCode, 1) << differs.output;
  EXPECT_NE(differs.output.find("replay differs: the save record at the end is not the recorded one"),
            std::string::npos)
      << differs.output;
}

TEST_F(RunRecord, AWindowedRunReplaysWithItsWallClockTimes) {
  TempDir dir;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  ProcessEnd recorded =
      runProgram(kProgram, {"--autoplay", "--frames", "300", "--data", kData.string(), "--save-dir",
                            (dir / "save").string(), "--record", (dir / "window.rec").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::string text = readFileText(dir / "window.rec");
  // The recording must name the wall clock and hold "w" entries before its replay says anything
  // about wall-clock times.
  EXPECT_NE(text.find("\"clock\":\"wall\""), std::string::npos);
  EXPECT_NE(text.find(",\"w\":"), std::string::npos) << "no calendar steps were kept";
  ProcessEnd replayed = replay(dir / "window.rec");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST_F(RunRecord, ChangedFrameTimesAreFoundOut) {
  std::string text = readFileText(recording());
  // This is 1/60 s written with all its digits. Only the first match is changed, and the message
  // below accordingly names frame 1.
  std::size_t at = text.find("\"dt\":0.016666666666666666");
  ASSERT_NE(at, std::string::npos);
  // 25 is the length of the searched text: 5 characters for the quoted key and colon, 20 for the
  // number. Another count would damage what follows.
  text.replace(at, 25, "\"dt\":0.02");
  TempDir dir;
  writeFileText(dir / "changed.rec", text);
  ProcessEnd replayed = replay(dir / "changed.rec");
  EXPECT_EQ(replayed.exitCode, 1) << replayed.output;
  EXPECT_NE(
      replayed.output.find("replay differs: frame 1 ran 0.016666666666666666 s; the recorded one 0.02 s"),
      std::string::npos)
      << replayed.output;
}

TEST_F(RunRecord, AnotherDataFolderStopsTheReplay) {
  TempDir dir;
  // A copy, because the test goes on to change a file in it and the source data must stay as it
  // is.
  fs::copy(kData, dir / "data", fs::copy_options::recursive);
  // The same content elsewhere is the same data.
  ProcessEnd same =
      runProgram(kProgram, {"--data", (dir / "data").string(), "--replay", recording().string()},
                 std::chrono::minutes(3));
  EXPECT_EQ(same.exitCode, 0) << same.output;
  // One more newline is enough to make the data differ. The temporary stream closes at the end of
  // this statement, so the change is in the file before the program starts.
  std::ofstream(dir / "data" / "Excels" / "balls.csv", std::ios::app) << "\n";
  ProcessEnd end =
      runProgram(kProgram, {"--data", (dir / "data").string(), "--replay", recording().string()});
  EXPECT_EQ(end.exitCode, 2);
  EXPECT_NE(end.output.find("--replay: the data folder '" + (dir / "data").string() + "' is not the one"),
            std::string::npos)
      << end.output;
  EXPECT_EQ(end.output.find("Level 1"), std::string::npos) << "it ran anyway";
}

TEST_F(RunRecord, AnotherBuildOrFormatStopsTheReplay) {
  std::string text = readFileText(recording());
  TempDir dir;
  // Each case swaps one piece of the recording's text and names what the program must then say. In
  // the first, the real version stays behind "0.0-old ", so the message is matched only up to
  // there.
  struct Case {
    const char* from;
    const char* to;
    const char* says;
  } cases[] = {
      {"\"program\":\"railroller ", "\"program\":\"railroller 0.0-old ",
       "was recorded by railroller 0.0-old"},
      {"\"version\":1,", "\"version\":7,", "is in recording format 7; this program reads format 1"},
      {"\"format\":\"railroller-record\"", "\"format\":\"something-else\"", "is not a railroller recording"},
  };
  for (const Case& c : cases) {
    // Starts from the unchanged text, so each case has a single difference.
    std::string changed = text;
    changed.replace(changed.find(c.from), std::strlen(c.from), c.to);
    writeFileText(dir / "changed.rec", changed);
    ProcessEnd end = replay(dir / "changed.rec");
    EXPECT_EQ(end.exitCode, 2) << c.says;
    EXPECT_NE(end.output.find(c.says), std::string::npos) << end.output;
  }
  // Keeps everything before the end line, like a recording that was broken off.
  writeFileText(dir / "cut.rec", text.substr(0, text.rfind("{\"end\":")));
  ProcessEnd cut = replay(dir / "cut.rec");
  EXPECT_EQ(cut.exitCode, 2);
  EXPECT_NE(cut.output.find("has no end line"), std::string::npos) << cut.output;
}

}  // namespace
}  // namespace rr::test
