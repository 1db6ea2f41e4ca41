// QA scripts: checking before running, comparisons, failures and the tally.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "app/qa_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/time/time.hpp"

namespace rr::qa {
namespace {

struct CompareCase {
  const char* actual;
  CompareOp op;
  const char* expected;
  bool result;
};

TEST(QaScript, ComparesNumbersBooleansAndText) {
  // Two numbers are compared by value, so "9" is less than "10", though as text it would sort
  // after it. If a side is no number the texts are compared, with true and false matched in either
  // case.
  const CompareCase cases[] = {
      {"50", CompareOp::Equal, "50.0", true},
      {"9", CompareOp::Less, "10", true},
      {"9", CompareOp::Greater, "10", false},
      {"True", CompareOp::Equal, "true", true},
      {"UI_Main", CompareOp::Equal, "UI_Main", true},
      {"abc", CompareOp::NotEqual, "abd", true},
      {"hello world", CompareOp::Contains, "lo w", true},
      {"hello", CompareOp::NotContains, "x", true},
      {"0.1", CompareOp::GreaterEqual, "0.1", true},
      {"5", CompareOp::Equal, "+5", true},  // numbers by the engine's rules
      {"1e3", CompareOp::Equal, "1000", true},
      {"NaN", CompareOp::Equal, "NaN", true},   // no number, so compared as text
      {"nan", CompareOp::Less, "5", false},     // nor a number below or above any
      {"1,5", CompareOp::Equal, "1.5", false},  // no locale
  };
  for (const auto& c : cases)
    EXPECT_EQ(compare(c.actual, c.op, c.expected), c.result)
        << c.actual << " " << opText(c.op) << " " << c.expected;
}

// Blank lines and comment lines are dropped but still counted, so the two remaining lines carry
// the numbers 1 and 4.
TEST(QaScript, ExpectValueKeepsSpacesAndComments) {
  Script s = splitScript("  expect log contains 组件 初始化  # why\n\n# only a comment\nframes 3\n", "t.qa");
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].number, 1);
  EXPECT_EQ(s.lines[1].number, 4);
  // The value is all that follows the comparison, with its inner spaces kept and the trailing
  // comment already cut off.
  Expectation e = parseExpectation(s.lines[0]);
  EXPECT_EQ(e.query, "log");
  EXPECT_EQ(e.op, CompareOp::Contains);
  EXPECT_EQ(e.value, "组件 初始化");
}

// A hash opens a comment only after a space or tab. In the second line " #1" is therefore cut
// away, although no space follows the hash, while "/#0" stays as a child index.
TEST(QaScript, AHashInsideAWordIsTextNotAComment) {
  Script s = splitScript("tap UI_Shop/Root/#3\t# fourth child\npress UI_Set/#0 #1\n", "t.qa");
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].rest, "UI_Shop/Root/#3");
  EXPECT_EQ(s.lines[1].rest, "UI_Set/#0");
}

// A bare engine with no start scene and no game commands, so only the runner's own commands and
// queries are known here.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setConsoleEnabled(false); }
  Engine engine;
  ScriptRunner runner{engine};
  std::ostringstream out;
  int run(const std::string& text) { return runner.run(splitScript(text, "t.qa"), out); }
};

TEST_F(RunnerTest, BadLinesFailBeforeAnythingRuns) {
  // Each text has one bad line. Some rows put a valid line first, to show that it does not run
  // either. save.Coin cannot be set here because addGameCommands was not called on this runner.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"frames 2\njump 3\n", "t.qa:2: unknown command 'jump'"},
      {"frames x\n", "t.qa:1: N must be a whole number"},
      {"expect timescale ~ 1\n", "t.qa:1: unknown comparison '~'"},
      {"expect nothing.at.all == 1\n", "t.qa:1: unknown query 'nothing.at.all'"},
      {"swipe 1 2\n", "t.qa:1: usage: swipe DX DY FRAMES"},
      {"set timescale.x 0\n", "t.qa:1: cannot set 'timescale.x'"},
      {"set save.Coin 3\n", "t.qa:1: cannot set 'save.Coin'"},
      {"tap UI_Main//Btn\n", "t.qa:1: 'UI_Main//Btn' has an empty segment"},
      {"tap UI_Main/...\n", "t.qa:1: 'UI_Main/...' must not end with '...'"},
      {"tap UI_Main/#x\n", "t.qa:1: 'UI_Main/#x': '#x' is no child index"},
      {"tap UI_Main/#-1\n", "t.qa:1: 'UI_Main/#-1': '#-1' is no child index"},
      {"tap UI_Main/.../#2\n", "t.qa:1: 'UI_Main/.../#2': a child index cannot follow '...'"},
      {"press UI_Main/Root/#1/#\n", "t.qa:1: 'UI_Main/Root/#1/#': '#' is no child index"},
      {"release now\n", "t.qa:1: usage: release"},
      {"screenshot\n", "t.qa:1: usage: screenshot FILE"},
  };
  for (const auto& c : cases) {
    out.str("");
    EXPECT_EQ(run(c.text), 2) << c.text;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    // The engine is shared by the whole table, so a frame run by one row would also fail the rows
    // after it.
    EXPECT_EQ(engine.time().frameCount, 0);  // nothing ran
  }
}

TEST_F(RunnerTest, FailedExpectationsAreReportedAndTheScriptGoesOn) {
  int code = run("expect timescale == 1\nexpect timescale == 0\nwait 0.5\nexpect log !contains nothing\n");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.str().find("t.qa:2: expect timescale == 0 failed: actual '1'"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("2 passed, 1 failed"), std::string::npos) << out.str();
  // Half a second at 60 frames a second. The wait comes after the failed line, so this count
  // proves that the script went on.
  EXPECT_EQ(engine.time().frameCount, 30);
}

TEST_F(RunnerTest, WaitRunsOnUnscaledTimeAndSwipeMovesTheAxes) {
  // With the scale at 0 scaled time stands still, so a wait that counted it would never end.
  Time::setTimeScale(0);
  // Adds up the axes over the frames, so the totals must equal the swipe's distances however they
  // are split among the frames.
  struct AxisProbe : Component {
    float x = 0, y = 0;
    int held = 0;
    void update() override {
      x += Input::getAxis("Mouse X");
      y += Input::getAxis("Mouse Y");
      held += Input::getMouseButton(0);
    }
  };
  auto* probe = GameObject::create("probe")->addComponent<AxisProbe>();
  EXPECT_EQ(run("wait 1\nswipe 4 -8 4\n"), 0);
  // One second of waiting takes 60 frames. The swipe takes its 4 frames plus one more, in which
  // the button is no longer held, so held ends at 4 and not 5.
  EXPECT_EQ(engine.time().frameCount, 60 + 5);
  EXPECT_FLOAT_EQ(probe->x, 4);
  EXPECT_FLOAT_EQ(probe->y, -8);
  EXPECT_EQ(probe->held, 4);
}

TEST_F(RunnerTest, LogMarkHoldsOnlyWhatCameAfterTheLastMark) {
  // Writes one numbered log line per frame, so the log shows which frames ran before and after a
  // mark.
  struct Beat : Component {
    int n = 0;
    void update() override { log::info("beat " + std::to_string(++n)); }
  };
  GameObject::create("beat")->addComponent<Beat>();
  // Frames 1 and 2 log before the first mark and frame 3 after it. The full log keeps the old
  // lines while log.mark drops them. After the last mark nothing is logged, and a comparison
  // without a value is one with empty text.
  EXPECT_EQ(run("frames 2\nmark\nexpect log.mark !contains beat\nexpect log contains beat 2\nframes 1\n"
                "expect log.mark contains beat 3\nexpect log.mark !contains beat 2\nmark\nmark\n"
                "expect log.mark ==\n"),
            0)
      << out.str();
  out.str("");
  EXPECT_EQ(run("expect log.all contains x\n"), 2);
  EXPECT_NE(out.str().find("t.qa:1: unknown query 'log.all'"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(run("mark now\n"), 2);
  EXPECT_NE(out.str().find("t.qa:1: usage: mark"), std::string::npos) << out.str();
}

TEST_F(RunnerTest, RememberedValuesAreComparedLater) {
  struct Case {
    const char* text;
    // The second row remembers the name, but on a later line, and is still refused: the check goes
    // through the lines in order.
    const char* message;
  } bad[] = {
      {"expect timescale == ${before}\n", "t.qa:1: '${before}' is not remembered by an earlier line"},
      {"expect timescale == ${before}\nremember before timescale\n", "t.qa:1: '${before}' is not remembered"},
      {"remember x nothing.at.all\n", "t.qa:1: unknown query 'nothing.at.all'"},
      {"remember x timescale * 2\n", "t.qa:1: usage: remember NAME QUERY [+ N | - N]"},
      {"remember x timescale + two\n", "t.qa:1: N must be a number (got 'two')"},
      {"remember a.b timescale\n", "t.qa:1: 'a.b' is not a name"},
      {"remember x timescale\nexpect log contains ${x\n", "t.qa:2: '${x' has a '${' without its '}'"},
  };
  for (const auto& c : bad) {
    out.str("");
    EXPECT_EQ(run(c.text), 2) << c.text;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
  }
  out.str("");
  Time::setTimeScale(2);
  // The value as it was when remembered, with or without an offset; a change afterwards shows.
  EXPECT_EQ(run("remember was timescale\nremember more timescale + 1.5\nremember less timescale - 3\n"
                "set timescale 1\nexpect timescale == ${more}\nexpect timescale != ${was}\n"
                "expect timescale > ${less}\nexpect timescale == ${was}\n"),
            1);
  // The message shows the remembered number in place of its ${more}.
  EXPECT_NE(out.str().find("t.qa:5: expect timescale == 3.5 failed: actual '1'"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("t.qa:8: expect timescale == 2 failed: actual '1'"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("2 passed, 2 failed"), std::string::npos) << out.str();
  out.str("");
  // An offset needs a number, and what a query holds is known only when its line runs. The log is
  // text, so this fails during the run with 1 and is not refused with 2.
  EXPECT_EQ(run("expect log contains 组件\nremember text log + 1\n"), 1);
  EXPECT_NE(out.str().find("t.qa:2: remember text: '"), std::string::npos) << out.str();
  // The scale is shared by the whole process, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace rr::qa

namespace rr::qa {
namespace {

// Numbers that cannot be run (not finite, or past what a run can do) stop the script at the check,
// naming the file and line, before anything runs.
TEST_F(RunnerTest, NumbersThatCannotRunAreRefusedAtTheCheck) {
  // Values that are not finite get a message of their own, and finite ones are checked against the
  // range. 1e39 is more than a float can hold, yet it is reported as out of range and not as
  // infinite, and the oversized frame count is likewise not wrapped.
  struct Case {
    const char* text;
    const char* message;
  } bad[] = {
      {"wait inf\n", "t.qa:1: SECONDS must be a finite number (got 'inf')"},
      {"wait nan\n", "t.qa:1: SECONDS must be a finite number (got 'nan')"},
      {"wait 1e30\n", "t.qa:1: SECONDS must be from 0 to 3600 (got '1e30')"},
      {"wait -1\n", "t.qa:1: SECONDS must be from 0 to 3600 (got '-1')"},
      {"set timescale 1e30\n", "t.qa:1: set timescale must be from 0 to 100 (got '1e30')"},
      {"set timescale nan\n", "t.qa:1: set timescale must be a finite number (got 'nan')"},
      {"frames 1\nset timescale -2\n", "t.qa:2: set timescale must be from 0 to 100 (got '-2')"},
      {"swipe 1e39 0 5\n", "t.qa:1: DX must be from -100000 to 100000 (got '1e39')"},
      {"swipe 0 inf 5\n", "t.qa:1: DY must be a finite number (got 'inf')"},
      {"swipe 0 0 0\n", "t.qa:1: FRAMES must be from 1 to 216000 (got '0')"},
      {"frames 99999999999\n", "t.qa:1: N must be from 0 to 216000 (got '99999999999')"},
  };
  for (const auto& c : bad) {
    out.str("");
    EXPECT_EQ(run(c.text), 2) << c.text;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    EXPECT_EQ(engine.time().frameCount, 0) << "nothing ran: " << c.text;
  }
  out.str("");
  // Values inside the limits pass, including a wait of 0, which is the lower bound. The last line
  // restores the normal scale.
  EXPECT_EQ(run("set timescale 2.5\nexpect timescale == 2.5\nwait 0\nset timescale 1\n"), 0) << out.str();
}

// A high time scale never steps the world by more than the cap in one frame.
TEST_F(RunnerTest, TheScaledFrameDeltaIsCappedAfterScaling) {
  Time::setTimeScale(50);
  // Scaled by 50, a frame of 1/60 second would be about 0.83 seconds. Capping before scaling would
  // let that through.
  engine.tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(TimeState::kMaxDelta));
  // NaN fails every ordered comparison, so a plain clamp would keep it; here it becomes 0, which
  // stops scaled time.
  Time::setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Time::timeScale(), 0);
  // Called from code, a scale that is too large is lowered to the maximum, while the same number
  // in a script is refused at the check.
  Time::setTimeScale(1e30f);
  EXPECT_EQ(Time::timeScale(), Time::kMaxTimeScale);
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace rr::qa
