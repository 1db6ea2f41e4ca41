// Typed cell conversions: what each field type accepts and how a refusal reads.
#include "shell/config/config_cell.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Turns a refusal into its message, so a test can compare texts. "accepted" marks a call that did
// not throw; an exception of another type is not caught here and fails the test.
template <class Fn>
std::string refusalOf(Fn&& fn) {
  try {
    fn();
  } catch (const ConfigCellError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(ConfigCell, Int32AcceptsSignedDecimalsWithSurroundingBlanks) {
  // Both ends of the range are included; the lowest value has no positive counterpart in 32 bits,
  // so it cannot be parsed as a positive number and then negated.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"42", 42},
      {" 42\t", 42},
      {"-7", -7},
      {"+5", 5},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
  for (auto [cell, value] : cases) EXPECT_EQ(parseConfigInt32(cell), value) << cell;
}

TEST(ConfigCell, Int32RefusesWhatIsNotOneInteger) {
  // A blank cell gives the same message as an empty one, so blanks are trimmed before the check.
  // The last case is one above the maximum: a well-formed number gets the range message, not the
  // one for text.
  const std::pair<const char*, const char*> cases[] = {
      {"", "an empty cell is not a 32-bit integer"},
      {"  ", "an empty cell is not a 32-bit integer"},
      {"abc", "\"abc\" is not a 32-bit integer"},
      {"4.5", "\"4.5\" is not a 32-bit integer"},
      {"1 2", "\"1 2\" is not a 32-bit integer"},
      {"+-1", "\"+-1\" is not a 32-bit integer"},
      {"+", "\"+\" is not a 32-bit integer"},
      {"0x10", "\"0x10\" is not a 32-bit integer"},
      {"2147483648", "\"2147483648\" is out of the range of a 32-bit integer"}};
  for (auto [cell, message] : cases) EXPECT_EQ(refusalOf([&] { parseConfigInt32(cell); }), message) << cell;
}

TEST(ConfigCell, Int64TakesTheWholeRange) {
  EXPECT_EQ(parseConfigInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parseConfigInt64("-1700000000000"), -1700000000000LL);
  // One above the largest 64-bit value, so the overflow is reported instead of wrapping round.
  EXPECT_EQ(refusalOf([] { parseConfigInt64("9223372036854775808"); }),
            "\"9223372036854775808\" is out of the range of a 64-bit integer");
}

TEST(ConfigCell, BoolIsTrueOrFalseInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"TRUE", true}, {"True", true}, {" false ", false}, {"fAlSe", false}};
  for (auto [cell, value] : cases) EXPECT_EQ(parseConfigBool(cell), value) << cell;
  // "truee" shows that the whole cell must match, not just its start, and "1" that numbers do not
  // stand for booleans.
  for (const char* bad : {"", "1", "yes", "truee"})
    EXPECT_THAT(refusalOf([&] { parseConfigBool(bad); }), HasSubstr("is not a boolean")) << bad;
}

TEST(ConfigCell, IntArraySplitsAtCommas) {
  EXPECT_EQ(parseConfigInt32Array("1,2,-3"), (std::vector<std::int32_t>{1, 2, -3}));
  EXPECT_EQ(parseConfigInt32Array("7"), (std::vector<std::int32_t>{7}));
  // An empty cell is not an empty list. It splits into one empty part, and that part is refused as
  // an integer.
  EXPECT_EQ(refusalOf([] { parseConfigInt32Array(""); }),
            "\"\" is not a list of 32-bit integers: part 1: an empty cell is not a 32-bit integer");
  // The message quotes the whole cell, then names the failing part, counted from 1, with the
  // reason given by the single-integer conversion.
  EXPECT_EQ(refusalOf([] { parseConfigInt32Array("1,x"); }),
            "\"1,x\" is not a list of 32-bit integers: part 2: \"x\" is not a 32-bit integer");
}

}  // namespace
