// Typed getters of the active configuration: values read from their text, defaults, log texts, the
// boolean rule, null as absent, ads-off defaults, format errors.
#include <gtest/gtest.h>

#include "engine/json/json_text.hpp"
#include "sdk/core/orvo_text.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/support/throws_with.hpp"

namespace OrvoAdComponent {
namespace {

// Reads values through the typed OrvoUtils getters and checks both the returned value and the log
// line left behind. SetUp installs one JSON object with a key for each situation, so most tests
// only name a key; a test that needs other contents calls setConfig again, which replaces the
// active configuration. The getters depend on the static configJsonData and openAd, so a test
// changes those before it reads. The last test needs no configuration and checks the text parsers
// and the float formatter directly.
class ConfigGettersTest : public test::SdkTest {
 protected:
  void SetUp() override {
    setConfig(R"({"s":"abc","n7":7,"s7":"7","f":"0.25","fn":1.5,"bt":true,"sf":"false","sT":"TRUE",
                  "null":null,"arr":[1,2],"obj":{"a":1},"bad":"abc","half":"5.5","yes":"yes"})");
  }
};

TEST_F(ConfigGettersTest, PresentValuesReadFromTheirText) {
  EXPECT_EQ(OrvoUtils::getConfigStrValue("s", "x"), "abc");
  EXPECT_EQ(OrvoUtils::getConfigStrValue("n7"), "7");
  // A JSON true becomes the text "True" with a capital, and the log uses the same form.
  EXPECT_EQ(OrvoUtils::getConfigStrValue("bt"), "True");
  EXPECT_EQ(OrvoUtils::getConfigIntValue("n7"), 7);
  // The number 7 and the string "7" give the same integer, because a value is converted from its
  // text.
  EXPECT_EQ(OrvoUtils::getConfigIntValue("s7"), 7);
  EXPECT_FLOAT_EQ(OrvoUtils::getConfigFloatValue("f"), 0.25f);
  EXPECT_FLOAT_EQ(OrvoUtils::getConfigFloatValue("fn"), 1.5f);
  EXPECT_FLOAT_EQ(OrvoUtils::getConfigFloatValue("n7"), 7);
  EXPECT_TRUE(OrvoUtils::getConfigBooleanValue("bt"));
  EXPECT_FALSE(OrvoUtils::getConfigBooleanValue("sf", true));
  EXPECT_TRUE(OrvoUtils::getConfigBooleanValue("sT"));
  EXPECT_EQ(OrvoUtils::getConfigJsonArryValue("arr"), rr::Json::parse("[1,2]"));
  // The getter also hands back a JSON object, so callers can index the result by member name.
  EXPECT_EQ(OrvoUtils::getConfigJsonArryValue("obj")["a"], 1);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器包含字段: s，返回值: abc"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器包含字段: bt，返回值: True"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器包含字段: arr，返回值: [1,2]"));
}

TEST_F(ConfigGettersTest, AbsentKeysGiveTheirDefaultsWithLogs) {
  // Each row holds a callable that turns its result into text, so getters with different return
  // types fit in one table.
  struct Case {
    std::function<std::string()> read;
    std::string result;
    const char* log;
  };
  // Each row has its own key, so no row's log line can be satisfied by another row's read. Without
  // an explicit default the numbers give -1, the boolean False and the string empty text.
  const Case cases[] = {
      {[] { return OrvoUtils::getConfigStrValue("k1"); }, "", "服务器不包含字段: k1，返回默认值: "},
      {[] { return OrvoUtils::getConfigStrValue("k2", "d"); }, "d", "服务器不包含字段: k2，返回默认值: d"},
      {[] { return std::to_string(OrvoUtils::getConfigIntValue("k3")); }, "-1",
       "服务器不包含字段: k3，返回默认值: -1"},
      {[] { return floatText(OrvoUtils::getConfigFloatValue("k4")); }, "-1",
       "服务器不包含字段: k4，返回默认值: -1"},
      {[] { return floatText(OrvoUtils::getConfigFloatValue("k5", 0.5f)); }, "0.5",
       "服务器不包含字段: k5，返回默认值: 0.5"},
      {[] { return std::string(rr::boolText(OrvoUtils::getConfigBooleanValue("k6"))); }, "False",
       "服务器不包含字段: k6，返回默认值: False"},
      {[] { return std::string(rr::boolText(OrvoUtils::getConfigBooleanValue("k7", true))); }, "True",
       "服务器不包含字段: k7，返回默认值: True"},
      {[] { return OrvoUtils::jsonText(OrvoUtils::getConfigJsonArryValue("k8")); }, "",
       "服务器不包含字段: k8，返回默认值json: {}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read(), c.result) << c.log;
    EXPECT_TRUE(logs.contains(std::string("[OrvoCommon]:") + c.log)) << c.log;
  }
  // The default JSON is neither array nor object and its text is empty, although the log prints it
  // as {}.
  const rr::Json empty = OrvoUtils::getConfigJsonArryValue("absent");
  EXPECT_FALSE(empty.is_array());
  EXPECT_FALSE(empty.is_object());
  EXPECT_FALSE(OrvoUtils::checkConfigHashKey("absent"));
  EXPECT_TRUE(OrvoUtils::checkConfigHashKey("s"));
}

// The key "null" is in the configuration with a JSON null value, yet the key check denies it and
// the caller's default is returned.
TEST_F(ConfigGettersTest, JsonNullCountsAsAbsent) {
  EXPECT_FALSE(OrvoUtils::checkConfigHashKey("null"));
  EXPECT_EQ(OrvoUtils::getConfigIntValue("null", 3), 3);
  EXPECT_EQ(OrvoUtils::getConfigStrValue("null", "d"), "d");
  EXPECT_TRUE(OrvoUtils::jsonText(OrvoUtils::getConfigJsonArryValue("null")).empty());
}

TEST_F(ConfigGettersTest, NoActiveConfigurationGivesDefaults) {
  // Dropping the configuration removes "s" as well, so the read gives 4 and logs the same text as
  // for a missing key.
  OrvoUtils::configJsonData.reset();
  EXPECT_FALSE(OrvoUtils::checkConfigHashKey("s"));
  EXPECT_EQ(OrvoUtils::getConfigIntValue("s", 4), 4);
  EXPECT_TRUE(logs.contains("服务器不包含字段: s，返回默认值: 4"));
}

TEST_F(ConfigGettersTest, AdsOffReturnsDefaultsWithoutReadingOrLogging) {
  setConfig(R"({"openid":"o1","n":5})");
  OrvoUtils::openAd = false;
  // Cleared after the setup, so the final check for an empty log speaks only of the reads below.
  logs.clear();
  EXPECT_EQ(OrvoUtils::getConfigStrValue("openid", "x"), "x");
  EXPECT_EQ(OrvoUtils::getConfigIntValue("n", 1), 1);
  EXPECT_FALSE(OrvoUtils::checkConfigHashKey("n"));
  EXPECT_TRUE(OrvoUtils::getConfigJsonArryValue("n").is_null());
  EXPECT_TRUE(logs.lines().empty());
}

// A server value of the wrong type is the server's fault: the getter logs the key once (per
// configuration) and gives its default, so no screen fails because of it.
TEST_F(ConfigGettersTest, WrongTypedValuesAreLoggedOnceAndGiveTheDefault) {
  logs.clear();
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(OrvoUtils::getConfigIntValue("bad", 30), 30);
    // "5.5" is not cut down to 5; text that is not a whole number gives the default 4.
    EXPECT_EQ(OrvoUtils::getConfigIntValue("half", 4), 4);
    EXPECT_EQ(OrvoUtils::getConfigFloatValue("bad", 0.5f), 0.5f);
    EXPECT_TRUE(OrvoUtils::getConfigBooleanValue("yes", true));
  }
  // "bad" is read six times, twice in each of three rounds, as an integer and as a float. The
  // search text stops before the type name, so a complaint from either getter would be counted.
  std::size_t complaints = 0;
  for (const auto& line : logs.lines())
    if (line.text.find("of the key \"bad\" is not") != std::string::npos) ++complaints;
  EXPECT_EQ(complaints, 1u) << "one line for the key, whatever the getter and the calls";
  EXPECT_TRUE(logs.contains(
      "configuration value \"5.5\" of the key \"half\" is not an integer; using the default 4"));
  EXPECT_TRUE(logs.contains("of the key \"yes\" is not a boolean; using the default True"));
  // A new configuration is judged afresh.
  setConfig(R"({"bad":"abc"})");
  // Clearing here means the line found below must come from the new configuration, not from the
  // earlier reads with default 30.
  logs.clear();
  EXPECT_EQ(OrvoUtils::getConfigIntValue("bad", 9), 9);
  EXPECT_TRUE(logs.contains("of the key \"bad\" is not an integer; using the default 9"));
}

TEST(OrvoTextTest, InvariantNumberTexts) {
  EXPECT_EQ(parseInt32(" 12 "), 12);
  EXPECT_EQ(parseInt32("+3"), 3);
  EXPECT_FALSE(parseInt32("3.0"));
  // 99999999999 is above the 32-bit maximum of 2147483647 and is refused rather than wrapped.
  EXPECT_FALSE(parseInt32("99999999999"));
  EXPECT_FALSE(parseInt32(""));
  EXPECT_FLOAT_EQ(*parseFloat("1e3"), 1000);
  EXPECT_FLOAT_EQ(*parseFloat("-.5"), -0.5f);
  // This checks for an empty result, not for zero: a comma is no decimal separator.
  EXPECT_FALSE(parseFloat("1,5"));
  EXPECT_FALSE(parseFloat("nan"));
  EXPECT_EQ(parseBool("FaLsE"), false);
  EXPECT_FALSE(parseBool("1"));
  EXPECT_EQ(floatText(-1), "-1");
  EXPECT_EQ(floatText(0.1f), "0.1");
  // Two thirds needs seven digits as a float, while 0.1f prints as 0.1 without its binary rounding
  // error.
  EXPECT_EQ(floatText(2.0f / 3), "0.6666667");
}

}  // namespace
}  // namespace OrvoAdComponent
