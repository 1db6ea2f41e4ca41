// Unlock lists: the words the launch writes and how the screens read them back.
#include "shell/save/lock_list.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the unlock list text in both directions: a fresh list of n rows has only its first row
// open, and reading is lenient where writing is exact.
TEST(LockList, FirstRunListsUnlockOnlyTheFirstRow) {
  EXPECT_EQ(FirstRunLockList(3), "True,False,False");
  EXPECT_EQ(FirstRunLockList(1), "True");
  EXPECT_EQ(FirstRunLockList(0), "");
}

TEST(LockList, WordsReadWithoutRegardToCase) {
  using V = std::vector<bool>;
  struct Case {
    std::optional<std::string> text;
    V list;
  };
  // Blanks around a word are ignored. An empty or unknown word counts as locked but keeps its
  // place, so "True,,yes" still gives three rows.
  for (const Case& c : {Case{"True,False,False", V{true, false, false}},
                        Case{"TRUE,false,tRuE", V{true, false, true}}, Case{" True , False", V{true, false}},
                        Case{"True,,yes", V{true, false, false}}, Case{"", V{}}, Case{std::nullopt, V{}}}) {
    EXPECT_EQ(ParseLockList(c.text), c.list) << c.text.value_or("null");
  }
  EXPECT_EQ(JoinLockList({true, false, true}), "True,False,True");
}

}  // namespace
