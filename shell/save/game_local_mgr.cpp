// Loading and writing the save record, and keeping a record that cannot be read instead of losing it.
#include "shell/save/game_local_mgr.hpp"

#include "engine/log/format.hpp"
#include "engine/platform/preference_store.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/resources/level_catalog.hpp"
#include "shell/save/save_record_repair.hpp"

using OrvoAdComponent::ORVOLocalStorage;

// Moves the save record between memory and the preference store as JSON text. Loading starts from
// the stored text, or from defaults when there is none or it cannot be read, and then writes the
// record back. Because that write replaces the old text, anything repaired or unreadable is first
// copied to a backup key. storedAtBoot and backupKey carry this over to repairs reported later in
// the launch, which share the same backup.
void GameLocalMgr::GetFromLocal() {
  // An empty result does not yet mean a first run: the key may hold a value of another kind, which
  // the kindOf branch below picks out.
  std::string stored = ORVOLocalStorage::getStringItem(_SaveKey, "");
  storedAtBoot = stored;
  if (!stored.empty()) {
    try {
      StoredRecord read = ReadStoredRecord(stored, LevelCatalog::LevelCount());
      _SaveData = read.record;
      // Must come before SaveToLocal below, which replaces the text under _SaveKey.
      KeepRecordAsRead(read.repairs);
    } catch (const SaveDataError& e) {
      startOverKeeping(stored, e.what());
    }
  } else if (auto& store = rr::PreferenceStore::shared();
             store.kindOf(_SaveKey).value_or(rr::PreferenceStore::Kind::Text) !=
             rr::PreferenceStore::Kind::Text) {
    // Not text at all: nothing of ours wrote it, but it still must not vanish under the new record.
    storedAtBoot = *store.valueText(_SaveKey);
    // kindOf has a value here, because the condition treats a missing key as Text.
    startOverKeeping(storedAtBoot, rr::format("the stored value is of the kind {}, not text",
                                              rr::PreferenceStore::kindName(*store.kindOf(_SaveKey))));
  } else {
    _SaveData.SetDefult();
  }
  // -1 leaves the loaded key count alone; any other value replaces it and is saved with the
  // record.
  if (MyGamemanager::isTestSetKey != -1) _SaveData.Key = MyGamemanager::isTestSetKey;
  SaveToLocal();
  if (!CanSave())
    Debugger::LogWarning(
        rr::format("progress cannot be saved now: {} cannot be written; the game plays on from "
                   "the record read and saves as soon as it can",
                   rr::PreferenceStore::shared().file().string()));
}

bool GameLocalMgr::CanSave() { return rr::PreferenceStore::shared().canSave(); }

std::string GameLocalMgr::keepAside(const std::string& text) {
  // A second call in the same run stores nothing and returns the first key.
  if (backupKey) return *backupKey;
  std::string key;
  // The condition builds and tests each key, so the body is empty: with "_1" and "_2" taken, the
  // loop stops at "_3".
  for (int n = 1; ORVOLocalStorage::HasKey(key = kBackupKeyPrefix + std::to_string(n)); ++n) {
  }
  ORVOLocalStorage::setStringItem(key, text);
  backupKey = key;
  return key;
}

void GameLocalMgr::KeepRecordAsRead(const std::vector<std::string>& repairs) {
  if (repairs.empty()) return;
  // Uses the boot text, since the store may already hold the rewritten record.
  std::string key = keepAside(storedAtBoot);
  for (const std::string& repair : repairs)
    Debugger::LogWarning(rr::format("save record \"{}\": {} (the record as it was is kept under \"{}\")",
                                    _SaveKey, repair, key));
}

void GameLocalMgr::startOverKeeping(const std::string& text, const std::string& reason) {
  std::string key = keepAside(text);
  Debugger::LogError(
      rr::format("the save record under \"{}\" cannot be read ({}); its text is kept under \"{}\" in {}; "
                 "the game starts from a new record",
                 _SaveKey, reason, key, rr::PreferenceStore::shared().file().string()));
  _SaveData.SetDefult();
}

void GameLocalMgr::SaveToLocal() { ORVOLocalStorage::setStringItem(_SaveKey, SerializeObjectSaveData()); }

std::string GameLocalMgr::SerializeObjectSaveData() const { return SaveData::GetJson(_SaveData); }

void GameLocalMgr::DeserializeFormJson(const std::string& jsontext, int /*type*/) {
  // BeJson throws before the assignment, so a bad text leaves the current record unchanged.
  _SaveData = SaveData::BeJson(jsontext);
}
