// MyTool's numbers: random bounds, the jittered float steps, line fits, interval indices, text cuts.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "toolkit/my_tool.hpp"

namespace {

TEST(MyToolRandom, WholeNumbersReachBothBoundsAndNothingElse) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{1, 3}, Case{-2, 2}, Case{0, 1}, Case{7, 7}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(MyTool::GetRandomIntNum(c.min, c.max));
    EXPECT_EQ(*seen.begin(), c.min) << c.min << ".." << c.max;
    EXPECT_EQ(*seen.rbegin(), c.max) << c.min << ".." << c.max;
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1) << c.min << ".." << c.max;
  }
  EXPECT_EQ(MyTool::GetRandomIntNum(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_THROW(MyTool::GetRandomIntNum(3, 1), std::invalid_argument);
}

TEST(MyToolRandom, FloatsStayInsideTheirBoundsAndSpreadOverThem) {
  struct Case {
    float min, max;
  };
  for (Case c : {Case{0, 1}, Case{-5, 5}, Case{2, 2}, Case{10, 4}}) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float least = hi, most = lo;
    for (int i = 0; i < 4000; ++i) {
      float v = MyTool::GetRandomFloatNum(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    EXPECT_LE(least, lo + (hi - lo) * 0.01f) << c.min << ".." << c.max;
    EXPECT_GE(most, hi - (hi - lo) * 0.01f) << c.min << ".." << c.max;
  }
}

TEST(MyToolRandom, FloatArrayElementsSitInTheirOwnStep) {
  struct Case {
    float min, max;
    int length;
    float step;
  };
  for (Case c : {Case{0, 10, 6, 2}, Case{-1, 1, 3, 1}, Case{5, 5, 4, 0}, Case{0, 3, 1, 3}}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<float> values = MyTool::GenerateRandomFloatArray(c.min, c.max, c.length);
      ASSERT_EQ(static_cast<int>(values.size()), c.length);
      for (int i = 0; i < c.length; ++i) {
        const float low = c.min + static_cast<float>(i) * c.step;
        EXPECT_GE(values[i], low - 1e-5f) << "element " << i;
        EXPECT_LE(values[i], low + c.step + 1e-5f) << "element " << i;
      }
    }
  }
  EXPECT_TRUE(MyTool::GenerateRandomFloatArray(0, 1, 0).empty());
  EXPECT_THROW(MyTool::GenerateRandomFloatArray(0, 1, -1), std::invalid_argument);
}

TEST(MyToolNumbers, LineFitsRoundEveryStep) {
  struct Case {
    float x1, y1, x2, y2;
    bool six;
    float k, b;
  };
  const Case cases[] = {
      {0, 0, 2, 1, false, 0.5f, 0},
      {0, 1, 3, 2, false, 0.333f, 1},            // 1/3 kept to three decimals
      {1, 1, 4, 3, false, 0.667f, 0.333f},       // k rounded before b = 1 - 0.667
      {1, 1, 4, 3, true, 0.666667f, 0.333333f},  // six decimals
      {0, 0, 8, 1, false, 0.125f, 0},
      {0, 0, 16, 1, false, 0.063f, 0},  // 0.0625: the midpoint goes away from zero
      {2, 5, 1, 3, false, 2, 1},
  };
  for (const Case& c : cases) {
    auto line = c.six ? MyTool::GetFun_kxb_sixBit(c.x1, c.y1, c.x2, c.y2)
                      : MyTool::GetFun_kxb(c.x1, c.y1, c.x2, c.y2);
    EXPECT_FLOAT_EQ(line.k, c.k) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_FLOAT_EQ(line.b, c.b) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  EXPECT_THROW(MyTool::GetFun_kxb(1, 0, 1, 5), std::invalid_argument);
}

TEST(MyToolNumbers, IntervalIndexCountsFromOneAndTakesZeroIntervals) {
  struct Case {
    int target, interval, index;
  };
  for (Case c : {Case{1, 5, 0}, Case{5, 5, 0}, Case{6, 5, 1}, Case{11, 5, 2}, Case{7, 0, 0}, Case{1, 1, 0},
                 Case{3, 1, 2}, Case{0, 5, 0}})
    EXPECT_EQ(MyTool::GetNumArrayIndex(c.target, c.interval), c.index) << c.target << " / " << c.interval;
}

TEST(MyToolNumbers, ClampsAndRoundingHalvesToEven) {
  EXPECT_EQ(MyTool::LimitVal_intNum(12, 0, 10), 10);
  EXPECT_EQ(MyTool::LimitVal_intNum(-3, 0, 10), 0);
  EXPECT_EQ(MyTool::LimitVal_intNum(4, 0, 10), 4);
  EXPECT_FLOAT_EQ(MyTool::LimitVal_floatNum(1.5f, 0, 1), 1);
  EXPECT_FLOAT_EQ(MyTool::LimitVal_floatNum(-0.5f, 0, 1), 0);
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2},
                 Case{-2.5f, -2}, Case{2.4f, 2}, Case{2.6f, 3}, Case{-179.5f, -180}, Case{178.5f, 178}})
    EXPECT_EQ(MyTool::RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(MyToolNumbers, ColoursCompareAsEightBitColours) {
  EXPECT_TRUE(MyTool::AreColorsEqual({1, 0.5f, 0, 1}, {1, 0.5f + 0.001f, 0, 1}));
  EXPECT_TRUE(MyTool::AreColorsEqual(rr::Color::rgba8(10, 20, 30), rr::Color::rgba8(10, 20, 30)));
  EXPECT_FALSE(MyTool::AreColorsEqual(rr::Color::rgba8(10, 20, 30), rr::Color::rgba8(10, 21, 30)));
  EXPECT_FALSE(MyTool::AreColorsEqual(rr::Color::rgba8(10, 20, 30, 255), rr::Color::rgba8(10, 20, 30, 254)));
}

TEST(MyToolNumbers, SplitDropsTheTextAfterTheLastDelimiter) {
  struct Case {
    const char* input;
    const char* delimiter;
    bool keep;
    const char* out;
  };
  const Case cases[] = {
      {"a/b/c", "/", false, "a/b"},
      {"a/b/c", "/", true, "a/b/"},
      {"abc", "/", false, ""},
      {"abc", "/", true, ""},
      {"a::b::c", "::", true, "a::b::"},
      {"/x", "/", false, ""},
      {"x/", "/", false, "x"},
      {"", "/", false, ""},
      {"a/b", "", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyTool::SplitAndRemoveLastElement(c.input, c.delimiter, c.keep), c.out)
        << '"' << c.input << "\" by \"" << c.delimiter << '"';
}

TEST(MyToolNumbers, TimeTextHasTheDateAndClockLayout) {
  const std::string text = MyTool::FormatLocalTime(0);
  ASSERT_EQ(text.size(), 19u);
  EXPECT_EQ(text[4], '-');
  EXPECT_EQ(text[7], '-');
  EXPECT_EQ(text[10], ' ');
  EXPECT_EQ(text[13], ':');
  EXPECT_EQ(text[16], ':');
  EXPECT_EQ(MyTool::GetCurrTime().size(), 19u);
}

}  // namespace
