// Command-line option values: what reads, and what a refusal names.
#include "app/option_values.hpp"

#include <gtest/gtest.h>

namespace rr::app {
namespace {

// The first lowercase 'x' splits the text, so "540x960x2" leaves "960x2" as the height. A leading
// plus sign or space is accepted. A whole number too large for a 64-bit integer is reported as out
// of range, not as unreadable.
TEST(OptionValues, ScreenSize) {
  struct Case {
    const char* text;
    int width, height;  // 0: refused
    const char* problem;
  } cases[] = {
      {"540x960", 540, 960, ""},
      {"16384x1", 16384, 1, ""},
      {"+800x 600", 800, 600, ""},
      {"12x", 0, 0, "the height '' is not a whole number"},
      {"x960", 0, 0, "the width '' is not a whole number"},
      {"abc", 0, 0, "no 'x' between the width and the height"},
      {"540X960", 0, 0, "no 'x' between the width and the height"},
      {"abcx960", 0, 0, "the width 'abc' is not a whole number"},
      {"540x960x2", 0, 0, "the height '960x2' is not a whole number"},
      {"540.5x960", 0, 0, "the width '540.5' is not a whole number"},
      {"0x960", 0, 0, "the width '0' is not from 1 to 16384"},
      {"540x-960", 0, 0, "the height '-960' is not from 1 to 16384"},
      {"16385x960", 0, 0, "the width '16385' is not from 1 to 16384"},
      {"99999999999999999999x1", 0, 0, "the width '99999999999999999999' is not from 1 to 16384"},
  };
  for (const Case& c : cases) {
    OptionValue<ScreenSize> read = readScreenSize(c.text);
    EXPECT_EQ(read.problem, c.problem) << c.text;
    // A refused row has width 0 even if its width reads well, as in "12x". This must be an
    // ASSERT-level match because the value is dereferenced below.
    ASSERT_EQ(read.value.has_value(), c.width != 0) << c.text;
    if (read.value) {
      EXPECT_EQ(read.value->width, c.width) << c.text;
      EXPECT_EQ(read.value->height, c.height) << c.text;
    }
  }
}

TEST(OptionValues, SafeArea) {
  // The parts come in the order left, top, right, bottom, and fractions of a pixel are allowed.
  OptionValue<InputState::Insets> read = readSafeArea("0,44.5,0,34");
  ASSERT_TRUE(read.value) << read.problem;
  EXPECT_EQ(*read.value, (InputState::Insets{0, 44.5f, 0, 34}));
  struct Case {
    const char* text;
    const char* problem;
  } refused[] = {
      {"", "fewer than four parts"},
      {"1,2,3", "fewer than four parts"},
      {"1,2,3,4,5", "more than four parts"},
      {"1,x,3,4", "the top 'x' is not a number of pixels from 0 to 10000"},
      {"1,2,-3,4", "the right '-3' is not a number of pixels from 0 to 10000"},
      {"1,2,3,10001", "the bottom '10001' is not a number of pixels from 0 to 10000"},
      {"1,2,3,nan", "the bottom 'nan' is not a number of pixels from 0 to 10000"},
      {"1,2,3,inf", "the bottom 'inf' is not a number of pixels from 0 to 10000"},
      {"0x10,0,0,0", "the left '0x10' is not a number of pixels from 0 to 10000"},
      {"1,,3,4", "the top '' is not a number of pixels from 0 to 10000"},
  };
  // An empty text counts as too few parts, while an empty part between commas is refused by its
  // own name. Hexadecimal, nan and inf are refused with the same wording as a number out of range.
  for (const Case& c : refused) {
    read = readSafeArea(c.text);
    EXPECT_FALSE(read.value) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
  }
}

TEST(OptionValues, QualityStep) {
  EXPECT_EQ(readQualityStep("0", 4), 0u);
  // The second argument is the number of steps, so with 4 the valid steps are 0 to 3.
  EXPECT_EQ(readQualityStep("3", 4), 3u);
  // Signs, fractions and overflowing digits give no value rather than a wrapped or rounded step.
  for (const char* text : {"4", "-1", "auto", "", "1.0", "99999999999999999999"})
    EXPECT_EQ(readQualityStep(text, 4), std::nullopt) << text;
}

}  // namespace
}  // namespace rr::app
