// The program itself on damaged data and bad command lines: it never crashes, hangs or reports
// success when it could not start; it ends with one line naming where and what went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// RR_PROGRAM_UNDER_TEST runs the cases against another build (such as an older one, to compare).
const fs::path kProgram =
    std::getenv("RR_PROGRAM_UNDER_TEST") ? std::getenv("RR_PROGRAM_UNDER_TEST") : RR_RAILROLLER;
// The shipped data in the source tree. The damage tests change only a copy of it.
const fs::path kData = fs::path(RR_SOURCE_DIR) / "data";

// The stream is a temporary that closes at the end of the statement, so the text is written out
// before the program under test is started.
void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Replaces only the first match. The text must occur exactly as given, including spaces; if the
// file's formatting changes, the test reports that instead of running on undamaged data.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = text.find(from);
  // A failed ASSERT returns from this function only, not from the test that called it, and it
  // compiles only in functions that return void.
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  write(file, text);
}

// One way to break the data folder, and the line the program must then print.
struct DamageCase {
  const char* name;
  // Gets the root of the copied data folder, which is complete until this runs.
  std::function<void(const fs::path& data)> damage;
  std::vector<std::string> extraArgs;
  const char* expectedLine;  // part of the one line that says where and what
};
// Makes gtest show the case's name where it would otherwise print the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedData : public ::testing::TestWithParam<DamageCase> {};

// Each case copies the whole data folder, damages the copy and starts the program on it as a child
// process. A crash or hang there is therefore a failed check here and does not take the test
// binary down.
TEST_P(DamagedData, EndsNonZeroWithAWhereWhatLine) {
  TempDir dir;
  fs::copy(kData, dir / "data", fs::copy_options::recursive);
  GetParam().damage(dir / "data");
  // The frame limit bounds a run that starts in spite of the damage, and the save folder of its
  // own keeps cases from sharing progress.
  std::vector<std::string> args{
      "--headless",           "--frames", "200", "--data", (dir / "data").string(), "--save-dir",
      (dir / "save").string()};
  args.insert(args.end(), GetParam().extraArgs.begin(), GetParam().extraArgs.end());
  ProcessEnd end = runProgram(kProgram, args);
  EXPECT_FALSE(end.timedOut);
  EXPECT_FALSE(end.signal) << "killed by signal " << end.signal.value_or(0) << "\n" << end.output;
  // Checked before the exit code is dereferenced, as a child that was killed or timed out may have
  // none.
  ASSERT_TRUE(end.exitCode);
  EXPECT_NE(*end.exitCode, 0) << end.output;
  EXPECT_NE(end.output.find(GetParam().expectedLine), std::string::npos) << end.output;
}

// The missing game root is tried with and without --autoplay, and its template is tried both
// missing and cut off in the middle of its JSON. The function at the end turns each case's name
// into the test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Boot, DamagedData,
    ::testing::Values(
        DamageCase{"BadStartScene",
                   [](const fs::path& d) { write(d / "Scenes/Start.prefab", "{bad"); },
                   {},
                   "Scenes/Start: not valid JSON"},
        DamageCase{"NoStartScene",
                   [](const fs::path& d) { fs::remove(d / "Scenes/Start.prefab"); },
                   {},
                   "Scenes/Start: the start scene is not found"},
        DamageCase{"BadFontReference",
                   [](const fs::path& d) { write(d / "Fonts/SIMHEI.font", "x"); },
                   {},
                   "font 'Fonts/SIMHEI'"},
        DamageCase{"UnknownTypeInTheSdkObject",
                   [](const fs::path& d) {
                     // Only the type's name is changed, so the file stays valid JSON and the
                     // failure comes from the unknown type, not from parsing.
                     replaceIn(d / "OrvoConfig/Prefabs/OrvoUtilsPar.prefab", "\"type\": \"OrvoUtils\"",
                               "\"type\": \"NoSuchThing\"");
                   },
                   {},
                   "OrvoConfig/Prefabs/OrvoUtilsPar"},
        DamageCase{"NoMenuScreen",
                   [](const fs::path& d) { fs::remove(d / "UGUI/UI_Prefabs/UI_Main.prefab"); },
                   {},
                   "Procedure_Meun: UIMgr: screen template 'UGUI/UI_Prefabs/UI_Main' not found"},
        DamageCase{"NoLoadingScreen",
                   [](const fs::path& d) { fs::remove(d / "UGUI/UI_Prefabs/UI_Loading.prefab"); },
                   {},
                   "UGUI/UI_Prefabs/UI_Loading' not found"},
        DamageCase{"NoGameRoot",
                   [](const fs::path& d) { fs::remove(d / "GameRoot.prefab"); },
                   {},
                   "the game root template \"GameRoot\" was not found"},
        DamageCase{"NoGameRootUnderAutoplay",
                   [](const fs::path& d) { fs::remove(d / "GameRoot.prefab"); },
                   {"--autoplay"},
                   "\"GameRoot\" was not found"},
        DamageCase{"BadGameRoot",
                   [](const fs::path& d) { write(d / "GameRoot.prefab", "[1,"); },
                   {"--autoplay"},
                   "GameRoot: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// One command line with its exact result, unlike DamageCase, which accepts any exit code but zero.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  // In these rows a refused --frames or --quality value ends with 105 and the other refusals with
  // 2. The one row that expects 0 is a valid line.
  int exitCode;
  const char* expectedLine;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ::testing::TestWithParam<LineCase> {};

// Runs the program with the row's arguments and compares the exit code and a part of the output.
TEST_P(BadCommandLine, IsRefusedClearly) {
  TempDir dir;
  std::vector<std::string> args = GetParam().args;
  // The temporary folder's path is known only at run time, so the table writes @DIR where it
  // belongs.
  for (std::string& a : args)
    if (a == "@DIR") a = dir.path().string();
  // Keeps the run away from the user's own saves unless the row tests --save-dir itself. Both
  // inserts go to the front, the value first and then the flag, so {"tool", "csv", "/dev/zero"}
  // becomes --save-dir, the folder, tool, csv, /dev/zero. At the end they would follow the
  // subcommand instead.
  if (std::find(args.begin(), args.end(), "--save-dir") == args.end()) {
    args.insert(args.begin(), (dir / "save").string());
    args.insert(args.begin(), "--save-dir");
  }
  // The limit also catches a program that would read /dev/zero without end: it shows as timed out.
  ProcessEnd end = runProgram(kProgram, args, std::chrono::seconds(30));
  EXPECT_FALSE(end.timedOut) << end.output;
  EXPECT_FALSE(end.signal) << end.output;
  // The exit code is an optional, and an empty one equals no number, so a child without an exit
  // code fails here without being dereferenced.
  EXPECT_EQ(end.exitCode, GetParam().exitCode) << end.output;
  EXPECT_NE(end.output.find(GetParam().expectedLine), std::string::npos) << end.output;
}

// The expected texts include the "got" part where there is one, so a message that loses the user's
// own input fails. The last row checks that a level as high as 120 is still accepted and won, not
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(
        LineCase{"ScriptIsAFolder", {"--headless", "--script", "@DIR"}, 2, "is not a regular file"},
        LineCase{
            "CsvFromADevice", {"tool", "csv", "/dev/zero"}, 2, "tool csv: /dev/zero is not a regular file"},
        LineCase{"EmptySaveFolder", {"--headless", "--save-dir", ""}, 2, "--save-dir needs a folder name"},
        LineCase{"NegativeFrames",
                 {"--headless", "--frames", "-1"},
                 105,
                 "--frames: must be a whole number of frames from 1 to 2147483647 (got '-1')"},
        LineCase{
            "LevelsWithoutAutoplay", {"--headless", "--levels", "3-4"}, 2, "--levels 3-4 needs --autoplay"},
        LineCase{
            "ScreenWithoutHeight",
            {"--headless", "--frames", "1", "--screen", "12x"},
            2,
            "--screen must be WIDTHxHEIGHT in pixels, such as 540x960 (got '12x'): the height '' is not a "
            "whole number"},
        LineCase{"ScreenNotASize",
                 {"--headless", "--frames", "1", "--screen", "abc"},
                 2,
                 "(got 'abc'): no 'x' between the width and the height"},
        LineCase{
            "SafeAreaPartNotANumber",
            {"--headless", "--frames", "1", "--safe-area", "0,x,0,0"},
            2,
            "--safe-area must be L,T,R,B in pixels, each 0 or more (got '0,x,0,0'): the top 'x' is not a "
            "number of pixels from 0 to 10000"},
        LineCase{"QualityPastTheSteps",
                 {"--headless", "--frames", "1", "--quality", "99"},
                 105,
                 "--quality: must be 'auto' or a step from 0 to"},
        LineCase{"FramesNotAWholeNumber",
                 {"--headless", "--frames", "2.5"},
                 105,
                 "--frames: must be a whole number of frames from 1 to 2147483647 (got '2.5')"},
        LineCase{"BenchFramesNotAWholeNumber",
                 {"bench", "course", "--frames", "1e3"},
                 105,
                 "--frames: must be a whole number of frames from 1 to 2147483647 (got '1e3')"},
        LineCase{"PlayFramesWithoutAutoplay", {"--play-frames", "10"}, 2, "--play-frames needs --autoplay"},
        LineCase{"PlayFramesHeadless",
                 {"--headless", "--autoplay", "--play-frames", "10"},
                 2,
                 "--play-frames is for a window run"},
        LineCase{"LevelPastTheSecondLoop",
                 {"--headless", "--autoplay", "--levels", "120-120"},
                 0,
                 "Level 120: won"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number a QA script cannot use stops the run before the game starts, naming the script's file and line.
TEST(BadScript, ANumberIsNamedWithItsFileAndLine) {
  TempDir dir;
  const fs::path script = dir / "bad_number.qa";
  write(script, "frames 1\n# waits for the menu\nwait soon\n");
  ProcessEnd end =
      runProgram(kProgram, {"--headless", "--save-dir", (dir / "save").string(), "--script", script.string()},
                 std::chrono::seconds(30));
  EXPECT_FALSE(end.timedOut) << end.output;
  EXPECT_FALSE(end.signal) << end.output;
  EXPECT_EQ(end.exitCode, 2) << end.output;
  EXPECT_NE(end.output.find(script.string() + ":3: SECONDS must be a finite number (got 'soon')"),
            std::string::npos)
      << end.output;
}

}  // namespace
}  // namespace rr::test
