// Invariant number texts: what reads as a number, what does not and why.
#include "engine/text/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace rr::text {
namespace {

// Tables of texts for parseInt64, parseInt32, parseFloat and parseBool, each with the value
// expected or nothing where the text must be refused. White space around a value is accepted, but
// the rest of the text must be one complete value. For integers and one oversized float the reason
// for refusal is checked too, so an empty text, a malformed one and one too large stay distinct.
constexpr auto kNot = NumberError::NotANumber;
constexpr auto kEmpty = NumberError::Empty;
constexpr auto kRange = NumberError::OutOfRange;

TEST(NumberText, Integers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;  // as a 64-bit integer
    // Rows without a reason expect NotANumber, so only the empty and out-of-range ones spell
    // theirs out.
    NumberError why = kNot;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {" \t-17\r\n", -17},
      {"+5", 5},
      {"0007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt, kRange},
      {"", std::nullopt, kEmpty},
      {"   ", std::nullopt, kEmpty},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"-+5", std::nullopt},
      {"++5", std::nullopt},
      {"+ 5", std::nullopt},
      {"5 5", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"١٢", std::nullopt},  // digits of another script are no decimal digits here
      {"12abc", std::nullopt},
  };
  for (const Case& c : cases) {
    NumberError why{};
    EXPECT_EQ(parseInt64(c.text, &why), c.value) << '"' << c.text << '"';
    // The reason is compared only after a refusal; nothing is required of it when parsing
    // succeeds.
    if (!c.value) {
      EXPECT_EQ(why, c.why) << '"' << c.text << '"';
    }
  }
  EXPECT_EQ(parseInt32("2147483647"), 2147483647);
  NumberError why{};
  // One above the largest 32-bit value. It would fit in 64 bits, so the narrower parser must check
  // its own range.
  EXPECT_EQ(parseInt32("2147483648", &why), std::nullopt);
  EXPECT_EQ(why, kRange);
  EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberText, FloatsWithoutInfinityOrNan) {
  struct Case {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"1.5", 1.5f},         {"-.5", -0.5f},         {"+2e3", 2000.0f},          {" 3 ", 3.0f},
      {".25", 0.25f},        {"1,5", std::nullopt},  // no locale: the comma is no decimal point
      {"inf", std::nullopt}, {"-nan", std::nullopt}, {"infinity", std::nullopt}, {".", std::nullopt},
      {"1e", std::nullopt},  {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseFloat(c.text), c.value) << '"' << c.text << '"';
  NumberError why{};
  // Well formed, but above the largest float of about 3.4e38, so it is refused as out of range
  // instead of becoming infinity.
  EXPECT_EQ(parseFloat("1e39", &why), std::nullopt);
  EXPECT_EQ(why, kRange);
}

TEST(NumberText, Booleans) {
  EXPECT_EQ(parseBool(" TRUE "), true);
  EXPECT_EQ(parseBool("False"), false);
  // Only the whole words count: neither a prefix such as "t" nor a word with a letter too many is
  // accepted.
  for (const char* text : {"", "yes", "1", "truee", "t"}) EXPECT_EQ(parseBool(text), std::nullopt) << text;
}

}  // namespace
}  // namespace rr::text
