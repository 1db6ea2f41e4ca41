// The value's text of JSON values and non-throwing parsing.
#include <gtest/gtest.h>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"

namespace rr {
namespace {

TEST(JsonValueText, EachKindOfValue) {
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

}  // namespace
}  // namespace rr
