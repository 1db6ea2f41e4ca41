// Invariant number texts: what reads as a number, what does not and why.
#include "engine/text/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace rr::text {
namespace {

// Runs tables of texts through the number, boolean and error-text functions and compares both the
// value and the reason for a refusal. Integer and double rows go through expectReadings, which
// picks the reading by type; the float table checks values only. The rows fix one grammar: outer
// white space is dropped, one sign may lead, and the whole remaining text must be a decimal
// number.
constexpr auto kNot = NumberError::NotANumber;
constexpr auto kEmpty = NumberError::Empty;
constexpr auto kRange = NumberError::OutOfRange;

// A text, what it reads as, and why not when it does not.
template <class T>
struct Case {
  const char* text;
  std::optional<T> value;
  // Rows that leave this out expect NotANumber; it is not looked at when the row has a value.
  NumberError why = kNot;
};

// Taking the array by reference lets the compiler deduce both T and the row count, so a table can
// grow without a size to update.
template <class T, std::size_t N>
void expectReadings(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases) {
    // Fresh for each row, so a reason left by an earlier row cannot satisfy a later one.
    NumberError why{};
    EXPECT_EQ(parseNumber<T>(c.text, &why), c.value) << '"' << c.text << '"';
    if (!c.value) {
      EXPECT_EQ(why, c.why) << '"' << c.text << '"';
    }
  }
}

TEST(NumberText, Integers) {
  const Case<std::int64_t> cases[] = {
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
  expectReadings(cases);
  EXPECT_EQ(parseInt32("2147483647"), 2147483647);
  NumberError why{};
  // One past the largest 32-bit value: the digits are valid, so the reason is the range and not
  // the form.
  EXPECT_EQ(parseInt32("2147483648", &why), std::nullopt);
  EXPECT_EQ(why, kRange);
  // Its digits alone, 2147483648, would be too large; the sign has to count before the range is
  // judged.
  EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberText, FloatsWithoutInfinityOrNan) {
  // Hides the template of the same name inside this test; these rows carry no reason.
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
  // The largest float is about 3.4e38, so this overflows and must be refused, not turned into
  // infinity.
  EXPECT_EQ(parseFloat("1e39", &why), std::nullopt);
  EXPECT_EQ(why, kRange);
}

TEST(NumberText, DoublesByTheSameRules) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const Case<double> cases[] = {
      {"0", 0.0},
      {"-0.125", -0.125},
      {"+.5", 0.5},
      {"\t1e300\n", 1e300},
      {"1E+20", 1e20},  // the SDK's own float texts
      {"0.1", 0.1},     // the nearest double, not the float widened
      {"1e39", 1e39},   // past a float, within a double
      {"1.7976931348623157e308", kMax},
      {"1e309", std::nullopt, kRange},
      {"-1e309", std::nullopt, kRange},
      {"1e-400", std::nullopt, kRange},  // would read as 0
      {"4.9e-324", 4.9e-324},            // the smallest subnormal still reads
      {"", std::nullopt, kEmpty},
      {" ", std::nullopt, kEmpty},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"nan(1)", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5.", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"12x", std::nullopt},
  };
  expectReadings(cases);
  // Generic code reaches each reading by its type.
  EXPECT_EQ(parseNumber<double>("0.1"), 0.1);
  // The nearest float to 0.1 is not the nearest double, so this line and the one above would
  // differ if one type were read through the other.
  EXPECT_EQ(parseNumber<float>("0.1"), 0.1f);
  EXPECT_EQ(parseNumber<std::int32_t>("0.1"), std::nullopt);
  EXPECT_EQ(parseNumber<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
}

TEST(NumberText, ErrorTextNamesTheText) {
  EXPECT_EQ(numberErrorText("12x", kNot, "a whole number"), "'12x' is not a whole number");
  // An empty text shares the wording of a malformed one; only the range error reads differently.
  EXPECT_EQ(numberErrorText("", kEmpty, "a number"), "'' is not a number");
  EXPECT_EQ(numberErrorText("1e40", kRange, "a float"), "'1e40' is out of the range of a float");
}

TEST(NumberText, Booleans) {
  EXPECT_EQ(parseBool(" TRUE "), true);
  // The result is an optional, and an empty one does not equal false, so a refused text could not
  // pass here.
  EXPECT_EQ(parseBool("False"), false);
  for (const char* text : {"", "yes", "1", "truee", "t"}) EXPECT_EQ(parseBool(text), std::nullopt) << text;
}

}  // namespace
}  // namespace rr::text
