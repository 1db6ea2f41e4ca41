// The value's text of JSON values and non-throwing parsing.
#include <gtest/gtest.h>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"

namespace rr {
namespace {

// Checks the plain text of JSON values, parsing that reports failure by an empty result and an
// error string, and the shortening of long values. Parsing is held to a nesting depth and a byte
// length, either the defaults or those passed in JsonLimits. The nested() helper builds the deep
// input for both the parsing and the excerpt tests.
TEST(JsonValueText, EachKindOfValue) {
  // Numbers written as fractions lose a trailing ".0", and switch to exponent form at the
  // extremes: 1e2 gives 100 but 1e15 gives 1E+15, and 0.0001 stays while 0.00001 becomes 1E-05.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"("5")", "5"},
      {R"("中文")", "中文"},
      {"5", "5"},
      {"-12", "-12"},
      {"18446744073709551615", "18446744073709551615"},
      {"true", "True"},
      {"false", "False"},
      {"5.5", "5.5"},
      {"1.0", "1"},
      {"0.1", "0.1"},
      {"-0.25", "-0.25"},
      {"1e2", "100"},
      {"123456789012345.0", "123456789012345"},
      {"1e15", "1E+15"},
      {"1.5e20", "1.5E+20"},
      {"0.0001", "0.0001"},
      {"0.00001", "1E-05"},
      {"null", ""},
      {R"({"b":1,"a":[true,"x"]})", R"({"b":1,"a":[true,"x"]})"},
  };
  for (const auto& [json, text] : cases) EXPECT_EQ(jsonValueText(Json::parse(json)), text) << json;
}

TEST(JsonValueText, InvalidUtf8InsideAContainerDoesNotThrow) {
  Json value = Json::array({std::string("\xff\xfe")});
  EXPECT_NO_THROW(jsonValueText(value));
}

TEST(TryParseJson, GoodAndBadText) {
  auto good = tryParseJson(R"({"z":1,"a":2})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->begin().key(), "z") << "member order is kept";
  std::string error;
  EXPECT_FALSE(tryParseJson("<html>502 Bad Gateway</html>", &error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  EXPECT_FALSE(tryParseJson(""));
}

std::string nested(std::size_t depth, char open, char close, std::string_view inner = "") {
  std::string text(depth, open);
  if (open == '{') {
    // Objects need a member name at each level: {"a":{"a":...}}.
    text.clear();
    // The innermost brace gets no member name, so depth 2 gives {"a":{}}, which is two levels and
    // still valid JSON.
    for (std::size_t i = 0; i < depth; ++i) text += i + 1 < depth ? "{\"a\":" : "{";
  }
  text += inner;
  text += std::string(depth, close);
  return text;
}

TEST(TryParseJson, NestingPastTheLimitIsRefusedNamingWhere) {
  struct Case {
    const char* what;
    std::string text;
    bool parses;
  };
  // The escaped quote in the string case matters: a depth count that took it for the end of the
  // string would see the bracket after it as a real one.
  const std::vector<Case> cases = {
      {"arrays at the limit", nested(512, '[', ']'), true},
      {"arrays one past the limit", nested(513, '[', ']'), false},
      {"a save record of 50,000 arrays", "{\"Coin\":" + nested(50000, '[', ']') + "}", false},
      {"host message of 60,000 objects", nested(60000, '{', '}'), false},
      {"brackets inside strings do not count", "[\"" + std::string(5000, '[') + "\\\"[\"]", true},
      {"unclosed deep text", std::string(100000, '['), false},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Json> parsed = tryParseJson(c.text, &error);
    EXPECT_EQ(parsed.has_value(), c.parses) << c.what << ": " << error;
    if (!c.parses) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  std::string error;
  EXPECT_FALSE(tryParseJson(nested(513, '[', ']'), &error));
  // Offsets start at zero: the brackets at bytes 0 to 511 open 512 levels, so the one at byte 512
  // is the first refused.
  EXPECT_EQ(error, "arrays and objects nest more than 512 deep at byte 512");
}

TEST(TryParseJson, TextLongerThanTheLimitIsRefused) {
  std::string error;
  // Seven bytes against a limit of seven still parse. The trailing space below makes eight, which
  // is refused although the JSON is valid.
  EXPECT_TRUE(tryParseJson("[1,2,3]", &error, JsonLimits{.maxDepth = 4, .maxBytes = 7}));
  EXPECT_FALSE(tryParseJson("[1,2,3] ", &error, JsonLimits{.maxDepth = 4, .maxBytes = 7}));
  EXPECT_EQ(error, "the text is 8 bytes long, more than the 7 bytes allowed");
  EXPECT_FALSE(tryParseJson("[[1]]", &error, JsonLimits{.maxDepth = 1}));
}

TEST(JsonExcerpt, LongValuesAreCutOnACharacterBoundary) {
  EXPECT_EQ(jsonExcerpt(Json("short")), "short");
  EXPECT_EQ(jsonExcerpt(Json(std::string(1000, 'x')), 10), "xxxxxxxxxx...");
  // "中" is three bytes: a cut inside it moves back to its start.
  EXPECT_EQ(jsonExcerpt(Json("ab中文"), 4), "ab...");
  Json deep = *tryParseJson(nested(512, '[', ']'));
  // The limit covers the kept text and not the dots: 80 brackets plus "..." make 83 bytes.
  EXPECT_EQ(jsonExcerpt(deep, 80).size(), 83u);
}

}  // namespace
}  // namespace rr
