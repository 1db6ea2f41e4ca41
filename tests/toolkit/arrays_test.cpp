// MyTool's list helpers: swaps (and their out-of-range error), shuffles, picks, integer lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/support/throws_with.hpp"
#include "toolkit/my_tool.hpp"

namespace {

TEST(MyToolArrays, SwapExchangesTwoEntries) {
  std::vector<std::string> list{"a", "b", "c"};
  MyTool::SwapElements(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  MyTool::SwapElements(list, 1, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(MyToolArrays, SwapOutsideTheListFailsClearlyAndChangesNothing) {
  struct Case {
    int a, b;
    const char* message;
  };
  for (Case c : {Case{0, 3, "index 3 is outside the list of 3 entries"},
                 Case{-1, 0, "index -1 is outside the list of 3 entries"},
                 Case{5, 1, "index 5 is outside the list of 3 entries"}}) {
    std::vector<int> list{1, 2, 3};
    EXPECT_TRUE(
        rr::test::throwsWith<std::out_of_range>([&] { MyTool::SwapElements(list, c.a, c.b); }, c.message));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  }
  std::vector<int> empty;
  EXPECT_THROW(MyTool::SwapElements(empty, 0, 0), std::out_of_range);
}

TEST(MyToolArrays, ShufflesKeepTheEntriesAndTheCopyLeavesTheSource) {
  std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> copy = MyTool::CopyAndShuffleArray(source);
  EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::sort(copy.begin(), copy.end());
  EXPECT_EQ(copy, source);
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 20; ++i) {
    std::vector<int> list = source;
    MyTool::ShuffleArray(list);
    orders.insert(list);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST(MyToolArrays, PicksAreDistinctEntries) {
  const std::vector<int> source{10, 20, 30, 40, 50};
  for (int i = 0; i < 30; ++i) {
    std::vector<int> picked = MyTool::SelectRandomElements(source, 3);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    for (int v : picked) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());
  }
  EXPECT_EQ(MyTool::SelectRandomElements(source, 9).size(), 5u);
  EXPECT_TRUE(MyTool::SelectRandomElements(source, 0).empty());
  EXPECT_THROW(MyTool::SelectRandomElements(source, -1), std::invalid_argument);
}

TEST(MyToolArrays, IntegerListUtilities) {
  const std::vector<int> list{3, 1, 3, 2, 3};
  EXPECT_EQ(MyTool::RemoveElementFromArray(list, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(MyTool::RemoveElementFromArray(list, 9), list);
  EXPECT_EQ(MyTool::CopyIntArray(list), list);
  EXPECT_EQ(MyTool::CutIntArray(list, 2), (std::vector<int>{3, 1}));
  EXPECT_EQ(MyTool::CutIntArray(list, 10), list);
  EXPECT_TRUE(MyTool::CutIntArray(list, -1).empty());
  EXPECT_EQ(MyTool::GetDifferenceArray({1, 2, 3, 4}, {2, 4, 6}), (std::vector<int>{1, 3}));
  EXPECT_TRUE(MyTool::GetDifferenceArray({}, {1}).empty());
}

}  // namespace
