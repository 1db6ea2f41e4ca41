// The stored form of the save record: member order, escapes, null strings, missing members, refusals.
#include "shell/save/save_data.hpp"

#include <gtest/gtest.h>

#include "tests/support/throws_with.hpp"

namespace {

const char* const kFirstRunJson =
    "{\"DateVersions\":1,\"Coin\":0,\"Key\":0,\"BigBoxValue\":0,\"BallNum\":0,\"OutLevel\":1,\"CurLevel\":1,"
    "\"ballIndex\":0,\"ballLockArr\":\"True\",\"skyBoxLockArr\":\"True\",\"skyboxIndex\":0,\"isMusic\":true,"
    "\"isSound\":true,\"isShake\":true,\"TurntableDay\":\"03/29/2022 15:57:12\",\"NoVideoNum\":0,"
    "\"OutTurntableNum\":0}";

TEST(SaveData, FirstRunRecordIsWrittenExactly) {
  SaveData data;
  data.SetDefult();
  data.ballLockArr = "True";
  data.skyBoxLockArr = "True";
  EXPECT_EQ(SaveData::GetJson(data), kFirstRunJson);
  EXPECT_EQ(SaveData::BeJson(kFirstRunJson), data);
}

TEST(SaveData, NullStringsAreWrittenAsNull) {
  SaveData data;
  data.SetDefult();
  EXPECT_EQ(data.ballLockArr, std::nullopt);
  std::string json = SaveData::GetJson(data);
  EXPECT_NE(json.find("\"ballLockArr\":null,\"skyBoxLockArr\":null,"), std::string::npos) << json;
  EXPECT_EQ(SaveData::BeJson(json), data);
}

TEST(SaveData, TextOutsidePrintableAsciiIsEscaped) {
  struct Case {
    std::string text;
    const char* stored;
  };
  for (const Case& c : {Case{"中文", "\\u4e2d\\u6587"}, Case{"a\"b\\c", "a\\\"b\\\\c"},
                        Case{"line\nnext\t", "line\\u000anext\\u0009"}, Case{"\x7f", "\\u007f"},
                        Case{"😀", "\\ud83d\\ude00"}, Case{"é ~", "\\u00e9 ~"}}) {
    SaveData data;
    data.TurntableDay = c.text;
    std::string json = SaveData::GetJson(data);
    EXPECT_NE(json.find(std::string("\"TurntableDay\":\"") + c.stored + "\""), std::string::npos) << json;
    EXPECT_EQ(SaveData::BeJson(json).TurntableDay, c.text);
  }
}

TEST(SaveData, MissingMembersTakeTheZeroValueAndUnknownOnesAreIgnored) {
  SaveData data = SaveData::BeJson("{\"Key\":4,\"isSound\":true,\"later\":[1,2]}");
  SaveData expected;
  expected.Key = 4;
  expected.isSound = true;
  EXPECT_EQ(data, expected);
  EXPECT_EQ(data.Coin, 0);
  EXPECT_EQ(data.OutLevel, 0);
  EXPECT_FALSE(data.isMusic);
  EXPECT_EQ(data.TurntableDay, std::nullopt);
}

TEST(SaveData, TextThatIsNoRecordIsRefusedNamingTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {Case{"", "not valid JSON"}, Case{"{\"Coin\":5", "not valid JSON"},
                        Case{"[1]", "must be a JSON object"}, Case{"null", "must be a JSON object"},
                        Case{"{\"Coin\":\"5\"}", "\"Coin\" must be a whole number"},
                        Case{"{\"Coin\":2147483648}", "\"Coin\" must be a whole number"},
                        Case{"{\"Coin\":1.5}", "\"Coin\" must be a whole number"},
                        Case{"{\"isMusic\":1}", "\"isMusic\" must be true or false"},
                        Case{"{\"ballLockArr\":[]}", "\"ballLockArr\" must be a string or null"}}) {
    EXPECT_TRUE(rr::test::throwsWith<SaveDataError>([&] { SaveData::BeJson(c.json); }, c.message)) << c.json;
  }
}

TEST(SaveData, ExtremeIntegersRoundTrip) {
  SaveData data;
  data.Coin = INT32_MAX;
  data.BallNum = INT32_MIN;
  EXPECT_EQ(SaveData::BeJson(SaveData::GetJson(data)), data);
}

}  // namespace
