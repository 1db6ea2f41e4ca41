// The windowed start as a player sees it: the shaders are compiled beside the loading screen, and
// no draw from the menu to the first level's first seconds uses a program state that was not
// compiled by then (each one would stall its frame), at every step of the low-end mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

struct StartLog {
  std::vector<std::string> late;  // "late N WHAT" lines
  std::vector<std::string> tags;  // frame tags, in order
};

StartLog readLog(const fs::path& file) {
  StartLog log;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "late") log.late.push_back(line);
    if (kind == "frame") {
      std::string number, start, end, tag;
      words >> number >> start >> end >> tag;
      log.tags.push_back(tag);
    }
  }
  return log;
}

class WindowStart : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowStart, DrawsNothingUncompiledFromTheMenuToTheFirstLevel) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  TempDir dir;
  const fs::path log = dir / "frames.txt";
  // The bot taps start in the menu and plays two seconds of the first level; the loading screen lasts
  // until the shaders compiled beside it are done, however long that takes on this machine.
  ProcessEnd end = runProgram(RR_RAILROLLER,
                              {"--autoplay", "--play-frames", "120", "--quality", GetParam(), "--save-dir",
                               (dir / "save").string(), "--frame-log", log.string()},
                              std::chrono::seconds(300));
  ASSERT_FALSE(end.timedOut) << end.output;
  ASSERT_TRUE(end.exitCode) << end.output;
  ASSERT_EQ(*end.exitCode, 0) << end.output;
  EXPECT_EQ(end.output.find("prepares them"), std::string::npos) << "the shaders were not prepared aside\n"
                                                                 << end.output;
  StartLog frames = readLog(log);
  auto reached = [&](const std::string& tag) {
    for (const std::string& t : frames.tags)
      if (t == tag) return true;
    return false;
  };
  ASSERT_TRUE(reached("loading"));
  ASSERT_TRUE(reached("menu"));
  ASSERT_TRUE(reached("level")) << "the bot did not start the first level";
  std::string late;
  for (const std::string& line : frames.late) late += line + "\n";
  EXPECT_TRUE(frames.late.empty()) << "draw states first used after the shaders were prepared:\n" << late;
}

// "auto" starts at full quality; each fixed step draws its own render scale and shadow filtering.
INSTANTIATE_TEST_SUITE_P(QualitySteps, WindowStart, ::testing::Values("auto", "1", "2", "3", "4"),
                         [](const auto& info) { return std::string("step_") + info.param; });

}  // namespace
}  // namespace rr::test
