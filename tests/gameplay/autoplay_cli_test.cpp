// The command line's level range and the QA script's autoplay lines: what is accepted and refused.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay_run.hpp"
#include "app/qa_play_commands.hpp"
#include "app/qa_runner.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

// Feeds short texts to the level range parser and to the QA script runner and checks which are
// taken and which refused. Script lines are mostly just checked, without being played; the last
// test runs one against a level to see its time limit end it. A refused range is marked by a first
// level of 0, which cannot clash with a valid result because ranges from 0 are refused too.
struct RangeCase {
  const char* text;
  int first, last;  // 0, 0: refused
};

class LevelRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LevelRange, ParsesOrRefuses) {
  auto got = app::parseLevelRange(GetParam().text);
  if (GetParam().first == 0) {
    EXPECT_FALSE(got) << GetParam().text;
  } else {
    // Must stop here on a refusal, since the lines below read the result.
    ASSERT_TRUE(got) << GetParam().text;
    EXPECT_EQ(got->first, GetParam().first);
    EXPECT_EQ(got->second, GetParam().last);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LevelRange,
                         ::testing::Values(RangeCase{"1-50", 1, 50}, RangeCase{"7", 7, 7},
                                           RangeCase{"3-3", 3, 3}, RangeCase{"0-5", 0, 0},
                                           RangeCase{"5-2", 0, 0}, RangeCase{"a-b", 0, 0},
                                           RangeCase{"1-", 0, 0}, RangeCase{"-4", 0, 0}, RangeCase{"", 0, 0},
                                           RangeCase{"1-50x", 0, 0}));

class AutoplayLines : public PlayTest {
 protected:
  // The check's message for a one-line script, or "" when the line is sound.
  std::string check(const std::string& line) {
    // A new runner for each line, so nothing carries over; the play commands must be added before
    // the check or it would not know them.
    qa::ScriptRunner runner(engine);
    qa::addPlayCommands(runner);
    try {
      runner.check(qa::splitScript(line, "t.qa"));
    } catch (const qa::ScriptError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(AutoplayLines, SoundLinesPass) {
  for (const char* line :
       {"autoplay until win", "autoplay until die", "autoplay until win max 60", "autoplay until die max 0.5",
        "autoplay for 3", "playscene", "set play.OutLevel 9", "expect play.level == Level2"})
    EXPECT_EQ(check(line), "") << line;
}

TEST_F(AutoplayLines, MalformedLinesNameTheLine) {
  // The error must start from the script's name and line number, so "t.qa:1:" is looked for
  // instead of the wording.
  for (const char* line :
       {"autoplay", "autoplay until lunch", "autoplay until win max", "autoplay until win max -3",
        "autoplay until win for 3", "autoplay for zero", "playscene now", "set play.Nothing 1"})
    EXPECT_NE(check(line).find("t.qa:1:"), std::string::npos) << line;
}

TEST_F(AutoplayLines, TheBoundFailsTheLine) {
  makeRoot(1);
  qa::ScriptRunner runner(engine);
  qa::addPlayCommands(runner);
  std::ostringstream out;
  // One second is too short to win, so the run must give up, report the limit and return 1.
  int code = runner.run(qa::splitScript("autoplay until win max 1\n", "t.qa"), out);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.str().find("not reached within 1 s"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace rr::test
