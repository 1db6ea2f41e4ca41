// The SDK's clock follows the engine's real-time clock where that follows the frames, else the wall clock.
#include "sdk/core/orvo_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace OrvoAdComponent {
namespace {

std::int64_t wallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(OrvoClockTest, AHeadlessRunsClockAdvancesByTheFramesFromAWholeSecond) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;  // the engine's clock follows the frames by default
  std::int64_t start = OrvoClock::nowMilliseconds();
  EXPECT_EQ(start % 1000, 0) << "whole-second differences then depend on the frames alone";
  EXPECT_NEAR(static_cast<double>(start), static_cast<double>(wallMs()), 2000.0);
  engine.runFor(29.5, 0.1);
  std::int64_t later = OrvoClock::nowMilliseconds();
  EXPECT_EQ(later - start, 29500);
  EXPECT_EQ(later / 1000 - start / 1000, 29);
}

TEST(OrvoClockTest, AWindowedRunReadsTheWallClock) {
  rr::log::setConsoleEnabled(false);
  rr::EngineOptions options;
  options.deterministicClock = false;
  rr::Engine engine(options);
  engine.runFor(30, 0.1);  // thirty seconds of frames in far less real time
  EXPECT_NEAR(static_cast<double>(OrvoClock::nowMilliseconds()), static_cast<double>(wallMs()), 1000.0);
}

TEST(OrvoClockTest, AReplacementWins) {
  rr::Engine engine;
  OrvoClock::setSource([] { return std::int64_t{42}; });
  EXPECT_EQ(OrvoClock::nowMilliseconds(), 42);
  OrvoClock::setSource({});
}

}  // namespace
}  // namespace OrvoAdComponent
