// Loading and writing the save record through the SDK storage: first run, test key switch, unsaved
// changes, the first-run unlock lists, and unreadable records kept instead of lost.
#include "shell/save/game_local_mgr.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/format.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/common/shell_state.hpp"
#include "shell/config/game_config_data_base.hpp"
#include "shell/save/first_run_unlocks.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/writable.hpp"

namespace {

using OrvoAdComponent::ORVOLocalStorage;

class GameLocalMgrTest : public ::testing::Test {
 protected:
  GameLocalMgrTest() {
    rr::setSaveDirectory(save_ / "save");
    GameLocalMgr::ResetState();
  }
  ~GameLocalMgrTest() override {
    // Runs before save_ is destroyed, so the save directory no longer points into the folder when
    // that is removed. The reset after it also puts isTestSetKey back to -1, which one of the
    // tests changes.
    rr::setSaveDirectory({});
    ResetShellState();
  }

  // A new start of the program: the store read again from disk, a fresh manager.
  GameLocalMgr& restart() {
    // The shared store is closed first, so that the load below opens the file again instead of
    // finding the values still in memory. Resetting the manager then drops what was changed but
    // not saved.
    rr::PreferenceStore::closeShared();
    GameLocalMgr::ResetState();
    GameLocalMgr::Instance().GetFromLocal();
    return GameLocalMgr::Instance();
  }

  // The fallback can't be mistaken for a record, so a missing key fails a comparison with JSON
  // text visibly.
  static std::string storedText() { return ORVOLocalStorage::getStringItem("_SaveKey", "<none>"); }

  rr::test::TempDir save_;
};

TEST_F(GameLocalMgrTest, FirstRunStartsFromDefaultsAndWritesAtOnce) {
  GameLocalMgr& mgr = GameLocalMgr::Instance();
  mgr.GetFromLocal();
  SaveData expected;
  expected.SetDefult();
  EXPECT_EQ(mgr._SaveData, expected);
  EXPECT_EQ(mgr.ballLockArr(), std::nullopt);
  // A second store opened on the same file, past the shared one: it sees only what has reached the
  // disk, which shows that the first load saves without being asked.
  rr::PreferenceStore onDisk(save_ / "save" / rr::PreferenceStore::kFileName);
  EXPECT_EQ(onDisk.getString("_SaveKey"), SaveData::GetJson(expected));
}

TEST_F(GameLocalMgrTest, TestKeySwitchOverwritesTheStoredKeysAndIsWrittenBack) {
  GameLocalMgr::Instance().GetFromLocal();
  GameLocalMgr::Instance().Key() = 5;
  GameLocalMgr::Instance().SaveToLocal();
  MyGamemanager::isTestSetKey = 2;
  EXPECT_EQ(restart().Key(), 2);
  MyGamemanager::isTestSetKey = -1;
  // The switch is off again, so a 2 here can only come from the store. Had the override stayed in
  // memory, the saved 5 would be back.
  EXPECT_EQ(restart().Key(), 2);
}

TEST_F(GameLocalMgrTest, ChangesWithoutASaveAreLostAndSavedOnesKept) {
  GameLocalMgr::Instance().GetFromLocal();
  // Coin() gives a reference into the record, so assigning changes memory only; nothing reaches
  // the store until SaveToLocal.
  GameLocalMgr::Instance().Coin() = 120;
  EXPECT_EQ(restart().Coin(), 0);
  GameLocalMgr::Instance().Coin() = 75;
  GameLocalMgr::Instance().TurntableDay() = "12/24/2026 08:00:00";
  GameLocalMgr::Instance().SaveToLocal();
  GameLocalMgr& again = restart();
  EXPECT_EQ(again.Coin(), 75);
  EXPECT_EQ(again.TurntableDay(), "12/24/2026 08:00:00");
}

// Members missing from a stored record take the first run's values, not the zero values that would
// leave CurLevel at 0 ("Level0 is missing") and the music off; the record as it was is kept.
TEST_F(GameLocalMgrTest, StoredRecordWithoutSomeMembersTakesTheDefaultsAndIsKept) {
  rr::log::Capture log;
  // Readable JSON with only three of the members. These keep their values while the others are
  // filled in, and since that changes the record, the original text goes to a backup key first.
  const std::string text = "{\"DateVersions\":1,\"Key\":2,\"OutLevel\":7}";
  ORVOLocalStorage::setStringItem("_SaveKey", text);
  GameLocalMgr& mgr = restart();
  EXPECT_EQ(mgr.Coin(), 0);
  EXPECT_EQ(mgr.Key(), 2);
  EXPECT_EQ(mgr.OutLevel(), 7);
  EXPECT_EQ(mgr.CurLevel(), 1);
  EXPECT_TRUE(mgr.isMusic());
  EXPECT_EQ(mgr.TurntableDay(), SaveData::kDefaultTurntableDay);
  EXPECT_EQ(mgr.ballLockArr(), std::nullopt) << "the first-run step builds the lists";
  EXPECT_EQ(mgr.unreadableBackupKey(), "_SaveKey_unreadable_1");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), text);
  EXPECT_TRUE(log.contains("CurLevel is missing"));
  // Written back in full at once; the next start reads it without repairs.
  EXPECT_EQ(storedText(), SaveData::GetJson(mgr._SaveData));
  EXPECT_EQ(restart().unreadableBackupKey(), std::nullopt);
}

TEST_F(GameLocalMgrTest, ValuesOutOfRangeAreBroughtIntoRangeNamingTheField) {
  struct Case {
    const char* member;
    const char* stored;
    // A pointer to the member, so that one loop can check a different field of the loaded record
    // for each case.
    std::int32_t SaveData::*field;
    std::int32_t fitted;
  };
  // Levels start at 1 and CurLevel ends at 50, so 0 and -5 become 1 and 120 becomes 50. The counts
  // of coins, keys and balls may be 0 but not less; the last case is the smallest value an int32
  // can hold.
  const std::vector<Case> cases = {
      {"OutLevel", "0", &SaveData::OutLevel, 1},
      {"OutLevel", "-5", &SaveData::OutLevel, 1},
      {"CurLevel", "0", &SaveData::CurLevel, 1},
      {"CurLevel", "120", &SaveData::CurLevel, 50},
      {"Coin", "-10", &SaveData::Coin, 0},
      {"Key", "-1", &SaveData::Key, 0},
      {"BallNum", "-2147483648", &SaveData::BallNum, 0},
  };
  for (const Case& c : cases) {
    rr::log::Capture log;
    SaveData full;
    full.SetDefult();
    std::string text = SaveData::GetJson(full);
    // Replaces one value in otherwise valid text: "at" is set just past the colon and the
    // replacement runs up to the next comma, so "Coin":0, becomes "Coin":-10, and the rest stays.
    // This needs a comma after the value, so it would not work for the last member of the record.
    std::string member = rr::format("\"{}\":", c.member);
    std::size_t at = text.find(member) + member.size();
    text.replace(at, text.find(',', at) - at, c.stored);
    // Removes the backup of the previous case too; otherwise the next one would be stored under
    // the number 2 and the check for _unreadable_1 would see old text.
    ORVOLocalStorage::DeleteAll();
    ORVOLocalStorage::setStringItem("_SaveKey", text);
    GameLocalMgr& mgr = restart();
    EXPECT_EQ(mgr._SaveData.*c.field, c.fitted) << c.member << " " << c.stored;
    EXPECT_TRUE(log.contains(rr::format("{} {} is out of range", c.member, c.stored))) << c.member;
    EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), text) << c.member;
  }
}

TEST_F(GameLocalMgrTest, UnreadableRecordsAreKeptUnderBackupKeysNeverOverwritten) {
  rr::log::Capture log;
  // Cut off after the first member, as a half-written record would be: this is not valid JSON at
  // all.
  ORVOLocalStorage::setStringItem("_SaveKey", "{\"Coin\":9000,");
  GameLocalMgr& first = restart();
  SaveData defaults;
  defaults.SetDefult();
  EXPECT_EQ(first._SaveData, defaults);
  EXPECT_EQ(first.unreadableBackupKey(), "_SaveKey_unreadable_1");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), "{\"Coin\":9000,");
  EXPECT_EQ(storedText(), SaveData::GetJson(defaults));
  EXPECT_TRUE(log.contains("\"_SaveKey_unreadable_1\""));
  EXPECT_TRUE(log.contains(rr::PreferenceStore::shared().file().string()));

  // Valid JSON this time, but with text where a number belongs. It counts as unreadable as well
  // and gets the next free number, so the first backup stays untouched.
  ORVOLocalStorage::setStringItem("_SaveKey", "{\"Coin\":\"lots\"}");
  GameLocalMgr& second = restart();
  EXPECT_EQ(second.unreadableBackupKey(), "_SaveKey_unreadable_2");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), "{\"Coin\":9000,");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_2", ""), "{\"Coin\":\"lots\"}");
  // A readable record afterwards loads normally and adds no backup.
  EXPECT_EQ(restart().unreadableBackupKey(), std::nullopt);
}

TEST_F(GameLocalMgrTest, DeeplyNestedRecordIsKeptAsideInsteadOfCrashingEveryStart) {
  rr::log::Capture log;
  // The brackets are balanced, so depth is the only thing wrong with the text. A reader that
  // called itself for each of the 50000 levels could run out of stack, and would do so at every
  // start, since the record would still be stored.
  std::string deep = "{\"Coin\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
  ORVOLocalStorage::setStringItem("_SaveKey", deep);
  GameLocalMgr& mgr = restart();
  EXPECT_EQ(mgr.unreadableBackupKey(), "_SaveKey_unreadable_1");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), deep);
  EXPECT_TRUE(log.contains("nest more than 512 deep"));
  EXPECT_EQ(restart().unreadableBackupKey(), std::nullopt) << "the next start reads the new record";
}

TEST_F(GameLocalMgrTest, RecordStoredAsAnotherKindIsKeptToo) {
  // An integer under the record's key, not text. It is kept as its text form, "42", and the key
  // then holds a full record again.
  ORVOLocalStorage::setIntItem("_SaveKey", 42);
  GameLocalMgr& mgr = restart();
  EXPECT_EQ(mgr.unreadableBackupKey(), "_SaveKey_unreadable_1");
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), "42");
  EXPECT_EQ(storedText(), SaveData::GetJson(mgr._SaveData));
}

// A save folder that cannot be written: the game plays on from the record it can read, says that
// progress cannot be saved, and saves once writing works again.
TEST_F(GameLocalMgrTest, UnwritableStorePlaysOnFromTheRecordReadAndSavesLater) {
  GameLocalMgr::Instance().GetFromLocal();
  GameLocalMgr::Instance().OutLevel() = 7;
  GameLocalMgr::Instance().Coin() = 300;
  GameLocalMgr::Instance().SaveToLocal();
  // Closed before the permissions change, so that the restart has to read the record from the
  // locked folder.
  rr::PreferenceStore::closeShared();
  std::filesystem::path folder = save_ / "save";
  std::filesystem::path file = folder / rr::PreferenceStore::kFileName;
  // Both are locked, because a write can go into the existing file or put a new file in its place,
  // and the folder's permission governs the second.
  if (!rr::test::setWritable(file, false) || !rr::test::setWritable(folder, false)) {
    // Put back before skipping, or the temporary folder might not be removable. The folder comes
    // first, as the file is reached through it.
    rr::test::setWritable(folder, true);
    rr::test::setWritable(file, true);
    GTEST_SKIP() << "cannot make the save folder unwritable here";
  }
  rr::log::Capture log;
  GameLocalMgr& mgr = restart();
  EXPECT_EQ(mgr.OutLevel(), 7);
  EXPECT_EQ(mgr.Coin(), 300);
  // Already false after the start, before the test itself has saved anything.
  EXPECT_FALSE(GameLocalMgr::CanSave());
  EXPECT_TRUE(log.contains("progress cannot be saved now"));
  mgr.OutLevel() = 8;
  // This save can't reach the disk, but level 8 stays in the record in memory.
  mgr.SaveToLocal();
  rr::test::setWritable(folder, true);
  rr::test::setWritable(file, true);
  mgr.Coin() = 310;
  mgr.SaveToLocal();
  EXPECT_TRUE(GameLocalMgr::CanSave());
  GameLocalMgr& later = restart();
  // Level 8 was not set again after the failed save; it arrives with the coins because each save
  // writes the whole record.
  EXPECT_EQ(later.OutLevel(), 8);
  EXPECT_EQ(later.Coin(), 310);
}

// The first-run unlock lists over tables of a data folder of the test's own.
class FirstRunUnlocksTest : public GameLocalMgrTest {
 protected:
  // The folder and the engine are members and so exist before this body runs. The tables are
  // written afterwards, and clearing the cache makes sure that rows read by an earlier test are
  // not used instead.
  FirstRunUnlocksTest() {
    std::filesystem::create_directories(data_ / "Excels");
    table("balls", 3);
    table("skys", 2);
    GameConfigDataBase::ClearCache();
  }
  ~FirstRunUnlocksTest() override { GameConfigDataBase::ClearCache(); }

  // Writes a table in the shipped layout: a line of column names, a line of notes that is not
  // counted as a row, then the rows. Every row says false for is_unlock, so the leading "True" in
  // the lists the tests expect comes from the first-run rule and not from the table.
  void table(const std::string& name, int rows) {
    std::ofstream out(data_ / "Excels" / (name + ".csv"), std::ios::binary);
    out << "id,name,is_unlock,unlock_type,unlock_price\nnotes,,,,\n";
    for (int i = 0; i < rows; ++i) out << i << ",Item" << i << ",false,0,10\n";
  }

  rr::test::TempDir data_;
  // Has to stay below data_: members are built in the order they are declared, and the options
  // take the folder's path.
  rr::Engine engine_{[this] {
    rr::EngineOptions options;
    options.dataRoot = data_.path();
    return options;
  }()};
};

TEST_F(FirstRunUnlocksTest, FirstRunBuildsBothListsAndWritesThem) {
  GameLocalMgr::Instance().GetFromLocal();
  // True tells that the lists were built; the load before it leaves both without a value on a
  // first run.
  EXPECT_TRUE(BuildFirstRunUnlockLists());
  EXPECT_EQ(GameLocalMgr::Instance().ballLockArr(), "True,False,False");
  EXPECT_EQ(GameLocalMgr::Instance().skyBoxLockArr(), "True,False");
  EXPECT_NE(storedText().find("\"ballLockArr\":\"True,False,False\",\"skyBoxLockArr\":\"True,False\""),
            std::string::npos);
}

// Present lists are not rebuilt: longer ones stay as they are, and shorter ones (also "") get the
// first-run words for the rows they lack, so the starting ball is never read as locked.
TEST_F(FirstRunUnlocksTest, PresentListsStayAndShortOnesAreExtended) {
  struct Case {
    const char* stored;
    const char* balls;  // 3 rows
  };
  const std::vector<Case> cases = {
      {"", "True,False,False"},
      {"True", "True,False,False"},
      {"True,True", "True,True,False"},
      {"True,False,True", "True,False,True"},
      {"True,True,True,True", "True,True,True,True"},
  };
  for (const Case& c : cases) {
    SaveData full;
    full.SetDefult();
    full.ballLockArr = c.stored;
    // Already as long as its table of two rows, so whatever is extended here is the ball list
    // alone.
    full.skyBoxLockArr = "True,True";
    ORVOLocalStorage::setStringItem("_SaveKey", SaveData::GetJson(full));
    restart();
    // Filling up a short list does not count as building it, so the answer is false even where the
    // text changed and was saved.
    EXPECT_FALSE(BuildFirstRunUnlockLists()) << c.stored;
    EXPECT_EQ(GameLocalMgr::Instance().ballLockArr(), c.balls) << c.stored;
    EXPECT_EQ(GameLocalMgr::Instance().skyBoxLockArr(), "True,True");
    EXPECT_NE(storedText().find(rr::format("\"ballLockArr\":\"{}\"", c.balls)), std::string::npos)
        << "saved at once: " << c.stored;
  }
}

TEST_F(FirstRunUnlocksTest, ChosenSkinOrSkyPastTheTablesBecomesTheFirstRowAndTheRecordIsKept) {
  rr::log::Capture log;
  SaveData full;
  full.SetDefult();
  full.ballLockArr = "True,False,False";
  full.skyBoxLockArr = "True,False";
  // With three balls the rows are 0 to 2, so 7 is far outside. The sky index below is the nearest
  // bad one: 2, where two rows end at 1.
  full.ballIndex = 7;
  full.skyboxIndex = 2;
  ORVOLocalStorage::setStringItem("_SaveKey", SaveData::GetJson(full));
  restart();
  BuildFirstRunUnlockLists();
  EXPECT_EQ(GameLocalMgr::Instance().ballIndex(), 0);
  EXPECT_EQ(GameLocalMgr::Instance().skyboxIndex(), 0);
  EXPECT_TRUE(log.contains("ballIndex 7 is not a row of the table (3 rows)"));
  EXPECT_TRUE(log.contains("skyboxIndex 2 is not a row of the table (2 rows)"));
  // The backup holds the record from before either index was corrected, and both corrections share
  // this one copy.
  EXPECT_EQ(ORVOLocalStorage::getStringItem("_SaveKey_unreadable_1", ""), SaveData::GetJson(full));
  // The comma after the 0 makes sure that the whole number is matched.
  EXPECT_NE(storedText().find("\"ballIndex\":0,"), std::string::npos);
}

TEST_F(FirstRunUnlocksTest, OneMissingListRebuildsBoth) {
  // A list stored as null counts as missing, while the ball list is present with its second ball
  // unlocked. Building both anew drops that unlock: "True,True" becomes "True,False,False".
  ORVOLocalStorage::setStringItem("_SaveKey", "{\"ballLockArr\":\"True,True\",\"skyBoxLockArr\":null}");
  restart();
  EXPECT_TRUE(BuildFirstRunUnlockLists());
  EXPECT_EQ(GameLocalMgr::Instance().ballLockArr(), "True,False,False");
  EXPECT_EQ(GameLocalMgr::Instance().skyBoxLockArr(), "True,False");
}

}  // namespace
