// The stored form of the save record: member order, escapes, null strings, missing members, refusals.
#include "shell/save/save_data.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "tests/support/throws_with.hpp"

namespace {

// Fixes the stored JSON of the save record byte for byte and checks that reading undoes writing.
// The literal below is the first-run record, and it serves both as the expected output and as the
// seed text for the damage test. Hand-picked cases cover nulls, escapes, missing members and
// refusals. Two randomised tests then widen this: one feeds in damaged text, the other sends
// generated UTF-8 through GetJson and BeJson.
const char* const kFirstRunJson =
    "{\"DateVersions\":1,\"Coin\":0,\"Key\":0,\"BigBoxValue\":0,\"BallNum\":0,\"OutLevel\":1,\"CurLevel\":1,"
    "\"ballIndex\":0,\"ballLockArr\":\"True\",\"skyBoxLockArr\":\"True\",\"skyboxIndex\":0,\"isMusic\":true,"
    "\"isSound\":true,\"isShake\":true,\"TurntableDay\":\"03/29/2022 15:57:12\",\"NoVideoNum\":0,"
    "\"OutTurntableNum\":0}";

TEST(SaveData, FirstRunRecordIsWrittenExactly) {
  SaveData data;
  data.SetDefult();
  // SetDefult leaves both lock strings null, so they are filled in here to match the literal.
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
  // A null string is stored as a bare null, neither left out nor written as "", so that null and
  // empty stay distinct when read back.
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
  // The first-run record has OutLevel 1 and isMusic true, so the zero and false here show that
  // missing members are not filled in from SetDefult.
  EXPECT_EQ(data.OutLevel, 0);
  EXPECT_FALSE(data.isMusic);
  EXPECT_EQ(data.TurntableDay, std::nullopt);
}

TEST(SaveData, TextThatIsNoRecordIsRefusedNamingTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Types are matched strictly: a quoted 5 is no number and 1 is no boolean. 2147483648 is one
  // more than INT32_MAX and must be refused, not wrapped to a negative count.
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

namespace {

// Damaged stored texts (cut, bytes changed or inserted) are refused with SaveDataError or read as a
// record; nothing else escapes, so the boot can always keep the text and start fresh.
TEST(SaveData, DamagedTextsOnlyEverFailAsSaveDataErrors) {
  // The standard fixes the output of mt19937 for a given seed, so a failing round comes back on
  // the next run.
  std::mt19937 random(20261223);
  const std::string good = kFirstRunJson;
  // Mostly characters with a meaning in JSON, so that edits hit the grammar and not just the
  // values. The last two bytes cannot stand alone in UTF-8.
  const std::string alphabet = "{}[]\",:0123456789.-+eEtrufalsn \\u\x80\xff";
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    int edits = 1 + static_cast<int>(random() % 4);
    // The emptiness check keeps the modulo below from dividing by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          // erase stops at the end of the text, so a cut that starts near the end simply removes
          // less.
          text.erase(at, 1 + random() % 8);
          break;
        case 1:
          text[at] = alphabet[random() % alphabet.size()];
          break;
        default:
          text.insert(at, 1, alphabet[random() % alphabet.size()]);
      }
    }
    try {
      SaveData::BeJson(text);
    } catch (const SaveDataError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "\"" << text << "\" threw " << e.what();
    }
  }
}

TEST(SaveData, RecordsWithAnyTextRoundTrip) {
  std::mt19937 random(7);
  const char32_t points[] = {U'a', U'"', U'\\', U'\n', U'\x01', U'\x7f', U'é', U'中', U'😀', U'\uffff'};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    // The length is drawn once, from 0 to 11. Length 0 gives an empty string, which must not come
    // back as null.
    for (int i = static_cast<int>(random() % 12); i > 0; --i) {
      char32_t cp = points[random() % std::size(points)];
      // UTF-8 by hand: one to four bytes.
      if (cp < 0x80) {
        text += static_cast<char>(cp);
      } else if (cp < 0x800) {
        // For example é, U+00E9: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        // For example U+1F600 becomes F0 9F 98 80.
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    SaveData data;
    data.SetDefult();
    // The cast maps the upper half of the 32-bit range to negative numbers, so both signs are
    // tried.
    data.Coin = static_cast<std::int32_t>(random());
    data.ballLockArr = text;
    std::string json = SaveData::GetJson(data);
    // Read as unsigned char, because a raw UTF-8 byte could be negative as a plain char. The
    // stored text must be printable ASCII throughout.
    for (unsigned char c : json) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << json;
    EXPECT_EQ(SaveData::BeJson(json), data) << json;
  }
}

}  // namespace
