// SDK storage: typed values over the shared preference store, 64-bit values as decimal text, every
// write durable when it returns.
#include "sdk/core/orvo_local_storage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/throws_with.hpp"

namespace OrvoAdComponent {
namespace {

// Writes through ORVOLocalStorage into a real preference file and reads the values back, either
// through the same interface or through a second store opened on that file. The second store
// matters because the shared one could answer from memory and hide a write that was never saved.
// SetUp points the save directory at a temporary folder, so tests do not see each other's keys.
// 64-bit values travel as strings, so reading them involves parsing and can fail on malformed
// text.
class ORVOLocalStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { rr::setSaveDirectory(dir_.path()); }
  // Resets the directory while dir_ still exists, since the fixture's members are destroyed after
  // TearDown.
  void TearDown() override { rr::setSaveDirectory({}); }

  // What another process would read: a store of its own over the same file.
  rr::PreferenceStore reopened() { return rr::PreferenceStore(dir_ / rr::PreferenceStore::kFileName); }

  rr::test::TempDir dir_;
};

TEST_F(ORVOLocalStorageTest, LongValuesRoundTripAsDecimalText) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  // The two limits guard the parser's edges: the minimum's magnitude is one larger than the
  // maximum, so reading the digits as a positive value and negating afterwards would overflow.
  for (const Case& c : {Case{-1, "-1"}, Case{0, "0"}, Case{1767225600123, "1767225600123"},
                        Case{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                        Case{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}}) {
    ORVOLocalStorage::setLongItem(OrvoConstant::ST_KEY_UID, c.value);
    EXPECT_EQ(ORVOLocalStorage::getLongItem(OrvoConstant::ST_KEY_UID, 7), c.value);
    // Reading the same key as a string exposes the stored form.
    EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_UID, ""), c.text);
  }
}

TEST_F(ORVOLocalStorageTest, LongReadOfAbsentOrEmptyTextGivesTheDefault) {
  EXPECT_EQ(ORVOLocalStorage::getLongItem("absent", -1), -1);
  // The key exists, but empty text counts as no value. A single space does not get this treatment
  // and fails in the format test below.
  ORVOLocalStorage::setStringItem("empty", "");
  EXPECT_EQ(ORVOLocalStorage::getLongItem("empty", 7), 7);
  // An integer-kind value is not text: the text read sees nothing.
  ORVOLocalStorage::setIntItem("int", 5);
  EXPECT_EQ(ORVOLocalStorage::getLongItem("int", 7), 7);
}

TEST_F(ORVOLocalStorageTest, LongReadAcceptsWhatTheInvariantCultureAccepts) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Outer whitespace, one leading sign and leading zeros are accepted; "007" is decimal 7.
  for (const Case& c : {Case{" 42 ", 42}, Case{"+42", 42}, Case{"\t-17\n", -17}, Case{"007", 7}}) {
    ORVOLocalStorage::setStringItem("k", c.text);
    EXPECT_EQ(ORVOLocalStorage::getLongItem("k", 0), c.value) << '"' << c.text << '"';
  }
}

TEST_F(ORVOLocalStorageTest, LongReadOfOtherTextFailsWithAFormatError) {
  // Malformed text throws instead of giving the default, so damaged data is not mistaken for a
  // missing value. 9223372036854775808 is one above the maximum and is refused, not clamped.
  for (const char* text :
       {"abc", "12abc", "1 2", "1,000", "1.5", "+-1", "-", "+", " ", "9223372036854775808", "0x10"}) {
    ORVOLocalStorage::setStringItem("k", text);
    // The message must contain the quoted key, so a failure can be traced to its entry.
    EXPECT_TRUE(
        rr::test::throwsWith<StorageFormatError>([] { ORVOLocalStorage::getLongItem("k", 0); }, "\"k\""))
        << '"' << text << '"';
  }
}

TEST_F(ORVOLocalStorageTest, KindsAreKeptApartAndDefaultsApply) {
  ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
  ORVOLocalStorage::setFloatItem("f", 0.25f);
  ORVOLocalStorage::setStringItem(OrvoConstant::ST_KEY_OPENID, "开放-id");
  EXPECT_EQ(ORVOLocalStorage::getIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, -1), 1);
  // 0.25 is exact in binary, so plain equality is enough.
  EXPECT_EQ(ORVOLocalStorage::getFloatItem("f", -1.0f), 0.25f);
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_OPENID, ""), "开放-id");
  // Reading a string entry as an integer gives the default; no conversion between kinds is tried.
  EXPECT_EQ(ORVOLocalStorage::getIntItem(OrvoConstant::ST_KEY_OPENID, -1), -1);
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, "d"), "d");
  EXPECT_EQ(ORVOLocalStorage::getFloatItem("absent", 3.5f), 3.5f);
  EXPECT_TRUE(ORVOLocalStorage::HasKey("f"));
  EXPECT_FALSE(ORVOLocalStorage::HasKey("absent"));
}

TEST_F(ORVOLocalStorageTest, EveryWriteIsOnDiskWhenItReturns) {
  ORVOLocalStorage::setIntItem("levelComplateCount", 3);
  ORVOLocalStorage::setFloatItem("f", 1.5f);
  ORVOLocalStorage::setStringItem("can_show_good_review", "show_good_review");
  // 2 to the power of 40 is 1099511627776, which does not fit in 32 bits, so a narrowed write
  // would show.
  ORVOLocalStorage::setLongItem(OrvoConstant::ST_KEY_UID, 1LL << 40);
  // Written and then deleted, to show that a deletion reaches the file as well.
  ORVOLocalStorage::setStringItem("gone", "x");
  ORVOLocalStorage::DeleteKey("gone");
  EXPECT_FALSE(rr::PreferenceStore::shared().hasUnsavedChanges());
  // Opened after the last write, so it sees the finished file.
  rr::PreferenceStore other = reopened();
  EXPECT_EQ(other.getInt("levelComplateCount", 0), 3);
  EXPECT_EQ(other.getFloat("f", 0), 1.5f);
  EXPECT_EQ(other.getString("can_show_good_review"), "show_good_review");
  EXPECT_EQ(other.getString(OrvoConstant::ST_KEY_UID), "1099511627776");
  EXPECT_FALSE(other.hasKey("gone"));
}

TEST_F(ORVOLocalStorageTest, DeleteAllAlsoRemovesTheGameRecordOnDisk) {
  // The game's own record shares this store, so DeleteAll clears more than the SDK's keys and must
  // not be used to reset the SDK alone.
  ORVOLocalStorage::setStringItem("_SaveKey", "{\"Coin\":5}");
  ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
  ORVOLocalStorage::DeleteAll();
  EXPECT_FALSE(ORVOLocalStorage::HasKey("_SaveKey"));
  EXPECT_FALSE(ORVOLocalStorage::HasKey(OrvoConstant::ST_KEY_PRIVACY_PANEL));
  // A fresh store confirms that the file itself is empty, not just the shared store's memory.
  EXPECT_EQ(reopened().size(), 0u);
}

}  // namespace
}  // namespace OrvoAdComponent
