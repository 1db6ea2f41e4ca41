// Outside text for logs: inert escapes, a cut that states the text's size, work bounded by the limit.
#include "engine/log/outside_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds texts to rr::outsideText and compares the escaped and shortened results. The table pairs
// each input and limit with the exact output, and a second test checks that a very large input
// still gives a short line. The limit counts bytes after escaping: "abcdef" plus an escaped
// newline needs 8 bytes, so a limit of 7 keeps 6.
struct Case {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string expected;
};

TEST(OutsideTextTest, EscapesAndCuts) {
  const Case cases[] = {
      {"plain and Chinese text stay", "{\"code\":0,\"msg\":\"成功\"}", 1024, "{\"code\":0,\"msg\":\"成功\"}"},
      {"a newline cannot forge a line", "ok\n15:00:00.000 critical FORGED", 1024,
       "ok\\n15:00:00.000 critical FORGED"},
      {"terminal escape codes", "\x1b[2J\x1b]0;title\x07", 1024, "\\x1b[2J\\x1b]0;title\\x07"},
      {"carriage return, tab, DEL", "a\rb\tc\x7f", 1024, "a\\rb\\tc\\x7f"},
      {"bytes that are not UTF-8", "a\xff\xc3(\xe4\xb8", 1024, "a\\xff\\xc3(\\xe4\\xb8"},
      {"overlong forms and surrogates", "\xc0\xaf\xed\xa0\x80", 1024, "\\xc0\\xaf\\xed\\xa0\\x80"},
      {"C1 controls, separators, bidirectional overrides",
       "\xc2\x9b"
       "a\xe2\x80\xa8"
       "b\xe2\x80\xae",
       1024, "\\u009ba\\u2028b\\u202e"},
      {"a long text is cut with its size", std::string(20, 'x'), 8, "xxxxxxxx…[20 bytes, cut to 8]"},
      {"the cut falls between characters", "成功成功", 7, "成功…[12 bytes, cut to 6]"},
      {"an escape is not split", "abcdef\n", 7, "abcdef…[7 bytes, cut to 6]"},
      {"exactly the limit is not cut", "12345678", 8, "12345678"},
      {"empty", "", 8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rr::outsideText(c.text, c.limit), c.expected) << c.name;
}

TEST(OutsideTextTest, AHugeTextGivesABoundedLine) {
  // 7 << 20 is 7340032 bytes. Each newline becomes two characters, so 512 of them fill the 1024
  // bytes.
  std::string huge(7u << 20, '\n');
  std::string line = rr::outsideText(huge);
  // The 40 spare bytes cover the ellipsis (3 bytes in UTF-8) and the 28 characters of the size
  // note.
  EXPECT_LE(line.size(), rr::kOutsideTextLimit + 40);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("[7340032 bytes, cut to 1024]"), std::string::npos);
}

}  // namespace
