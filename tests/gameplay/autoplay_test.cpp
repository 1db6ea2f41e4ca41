// The bot finishes levels through the real input path.
#include <gtest/gtest.h>

#include <sstream>

#include "gameplay/autoplay/level_report.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

class AutoplayTest : public PlayTest {};

TEST_F(AutoplayTest, WinsTheFirstLevels) {
  std::ostringstream out;
  const char* env = std::getenv("RR_AUTOPLAY_LEVELS");
  int last = env ? std::atoi(env) : 3;
  const char* envFirst = std::getenv("RR_AUTOPLAY_FIRST");
  int first = envFirst ? std::atoi(envFirst) : 1;
  auto runs = runLevels(engine, first, last, {}, out);
  std::cout << out.str();
  for (const auto& r : runs) EXPECT_TRUE(r.won) << r.level;
}

}  // namespace
}  // namespace rr::test
