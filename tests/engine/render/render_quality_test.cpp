// The low-end mode's state machine, fed with fixed sequences of frame times.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render_quality.hpp"

namespace rr {
namespace {

constexpr double kFast = 0.008;    // well within the 16.7 ms budget
constexpr double kMiddle = 0.014;  // within budget, without room to spare
constexpr double kSlow = 0.030;    // late

// Feeds `count` frames of `seconds`; returns the frame numbers (from 1) at which the step changed.
std::vector<int> feed(AdaptiveQuality& q, double seconds, int count) {
  std::vector<int> changes;
  for (int i = 1; i <= count; ++i)
    if (q.frame(seconds)) changes.push_back(i);
  return changes;
}

TEST(AdaptiveQuality, StepsRunFromFullQualityDownAndEachCostsLess) {
  const auto& steps = AdaptiveQuality::steps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps.front(), (RenderQuality{1.0f, 1024, 4}));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const RenderQuality &a = steps[i - 1], &b = steps[i];
    EXPECT_LE(b.renderScale, a.renderScale) << i;
    EXPECT_LE(b.shadowMapSize, a.shadowMapSize) << i;
    EXPECT_LE(b.shadowTaps, a.shadowTaps) << i;
    EXPECT_NE(a, b) << i;
  }
}

TEST(AdaptiveQuality, FramesWithinBudgetKeepFullQuality) {
  AdaptiveQuality q;
  EXPECT_TRUE(feed(q, kFast, 1000).empty());
  EXPECT_TRUE(feed(q, kMiddle, 1000).empty());
  EXPECT_EQ(q.step(), 0u);
}

TEST(AdaptiveQuality, LateFramesDropOneStepAtATimeDownToTheLast) {
  AdaptiveQuality::Tuning t;
  AdaptiveQuality q(t);
  // The first drop comes with the lateToDrop-th late frame; each later one after the settle frames too.
  std::vector<int> changes = feed(q, kSlow, 1000);
  const std::size_t last = AdaptiveQuality::steps().size() - 1;
  ASSERT_EQ(changes.size(), last);
  EXPECT_EQ(changes[0], t.lateToDrop);
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_EQ(changes[i] - changes[i - 1], t.settle + t.lateToDrop);
  EXPECT_EQ(q.step(), last);
  EXPECT_EQ(q.quality(), AdaptiveQuality::steps().back());
}

TEST(AdaptiveQuality, ScatteredLateFramesBelowTheThresholdDoNotDrop) {
  AdaptiveQuality::Tuning t;
  AdaptiveQuality q(t);
  // lateToDrop - 1 late frames in every window of `window` frames.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < t.lateToDrop - 1; ++i) EXPECT_FALSE(q.frame(kSlow));
    for (int i = t.lateToDrop - 1; i < t.window; ++i) EXPECT_FALSE(q.frame(kMiddle));
  }
  EXPECT_EQ(q.step(), 0u);
}

TEST(AdaptiveQuality, ReturnsAStepOnlyAfterALongRunOfFramesWithRoom) {
  AdaptiveQuality::Tuning t;
  AdaptiveQuality q(t);
  feed(q, kSlow, t.lateToDrop);
  ASSERT_EQ(q.step(), 1u);
  // Frames without room to spare never raise it.
  EXPECT_TRUE(feed(q, kMiddle, 2000).empty());
  // Fast frames do, after the settle frames and calmToRaise frames in a row.
  std::vector<int> changes = feed(q, kFast, 1000);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], t.calmToRaise);
  EXPECT_EQ(q.step(), 0u);
}

TEST(AdaptiveQuality, OneFrameWithoutRoomRestartsTheWaitForAStepUp) {
  AdaptiveQuality::Tuning t;
  AdaptiveQuality q(t);
  feed(q, kSlow, t.lateToDrop);
  feed(q, kFast, t.settle);
  EXPECT_TRUE(feed(q, kFast, t.calmToRaise - 1).empty());
  EXPECT_FALSE(q.frame(kMiddle));
  EXPECT_TRUE(feed(q, kFast, t.calmToRaise - 1).empty());
  EXPECT_TRUE(q.frame(kFast));
  EXPECT_EQ(q.step(), 0u);
}

TEST(AdaptiveQuality, AStepThatCannotHoldIsTriedAgainLater) {
  AdaptiveQuality::Tuning t;
  AdaptiveQuality q(t);
  feed(q, kSlow, t.lateToDrop);              // down to 1
  feed(q, kFast, t.settle + t.calmToRaise);  // up to 0
  ASSERT_EQ(q.step(), 0u);
  feed(q, kSlow, t.settle + t.lateToDrop);  // down to 1 again, soon after the raise
  ASSERT_EQ(q.step(), 1u);
  // Now the raise waits calmToRaise more frames than before.
  std::vector<int> changes = feed(q, kFast, t.settle + 3 * t.calmToRaise);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0], t.settle + 2 * t.calmToRaise);
}

TEST(AdaptiveQuality, AFixedStepHoldsWhateverTheFramesDo) {
  AdaptiveQuality q;
  q.fix(2);
  EXPECT_TRUE(q.fixed());
  EXPECT_EQ(q.step(), 2u);
  EXPECT_TRUE(feed(q, kSlow, 500).empty());
  EXPECT_TRUE(feed(q, kFast, 500).empty());
  EXPECT_EQ(q.step(), 2u);
  // A step past the last holds the last.
  q.fix(99);
  EXPECT_EQ(q.step(), AdaptiveQuality::steps().size() - 1);
  // Released, it adapts again from where it is.
  q.fix(std::nullopt);
  EXPECT_FALSE(q.fixed());
  EXPECT_FALSE(feed(q, kFast, 1000).empty());
  EXPECT_LT(q.step(), AdaptiveQuality::steps().size() - 1);
}

}  // namespace
}  // namespace rr
