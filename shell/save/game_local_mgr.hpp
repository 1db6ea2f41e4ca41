// Holds the save record in memory and moves it to and from the preference store as one JSON text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/framework/singleton.hpp"
#include "shell/save/save_data.hpp"

// Everything GameLocalMgr holds, with its initial value: starting over is `state = {}`.
struct GameLocalState {
  SaveData _SaveData;
  // The stored text as read at boot, kept aside before a repaired record replaces it.
  std::string storedAtBoot;
  // The key under which this run kept the stored text aside, if it did.
  std::optional<std::string> backupKey;
};

// The instance lives until the program ends; only its state starts over.
class GameLocalMgr : public BaseManager<GameLocalMgr>, private GameLocalState {
 public:
  using GameLocalState::_SaveData;
  static inline const std::string _SaveKey = "_SaveKey";

  // The state back to its initial value (tests, a new run of the start scene): an empty record, as
  // before GetFromLocal. References to the instance stay valid.
  static void ResetState() { static_cast<GameLocalState&>(Instance()) = {}; }
  // A fresh instance would leave references to the old one dangling: reset the state instead.
  static void ResetInstance() = delete;

  // Loads the stored record (a first run's defaults when nothing is stored), applies the key-count
  // test switch and writes the record back at once. Members missing from the stored record take
  // the defaults and values out of range are brought into range (each logged); the record as it
  // was is then kept aside first, as an unreadable one is. A stored value that cannot be read is kept
  // under the first free backup key ("_SaveKey_unreadable_1", "_2", ...), logged with where it
  // is, and the game starts from defaults: the player's old progress is never overwritten unseen.
  void GetFromLocal();
  // Writes the whole record through to disk; while the disk cannot be written, the record waits in
  // memory and the next write tries again.
  void SaveToLocal();
  // False while progress cannot reach the disk (a read-only folder, a full disk).
  static bool CanSave();
  std::string SerializeObjectSaveData() const;
  // Replaces the record by the one in `jsontext`; `type` is ignored. Throws SaveDataError.
  void DeserializeFormJson(const std::string& jsontext, int type);

  // Keeps the record as it was read at boot under the first free backup key (once a run) and logs
  // each repair, before a repaired record is written over it. Nothing happens for no repairs.
  void KeepRecordAsRead(const std::vector<std::string>& repairs);

  // The key under which this run kept the stored text aside (unreadable or repaired), if it did.
  const std::optional<std::string>& unreadableBackupKey() const { return backupKey; }
  static constexpr const char* kBackupKeyPrefix = "_SaveKey_unreadable_";

  // The record's fields, read and written in memory; nothing reaches storage before SaveToLocal.
  std::int32_t& DateVersions() { return _SaveData.DateVersions; }
  std::int32_t& Coin() { return _SaveData.Coin; }
  std::int32_t& Key() { return _SaveData.Key; }
  std::int32_t& BigBoxValue() { return _SaveData.BigBoxValue; }
  std::int32_t& BallNum() { return _SaveData.BallNum; }
  std::int32_t& OutLevel() { return _SaveData.OutLevel; }
  std::int32_t& CurLevel() { return _SaveData.CurLevel; }
  std::int32_t& ballIndex() { return _SaveData.ballIndex; }
  std::optional<std::string>& ballLockArr() { return _SaveData.ballLockArr; }
  std::optional<std::string>& skyBoxLockArr() { return _SaveData.skyBoxLockArr; }
  std::int32_t& skyboxIndex() { return _SaveData.skyboxIndex; }
  bool& isMusic() { return _SaveData.isMusic; }
  bool& isSound() { return _SaveData.isSound; }
  bool& isShake() { return _SaveData.isShake; }
  std::optional<std::string>& TurntableDay() { return _SaveData.TurntableDay; }
  std::int32_t& NoVideoNum() { return _SaveData.NoVideoNum; }
  std::int32_t& OutTurntableNum() { return _SaveData.OutTurntableNum; }

 private:
  // Keeps `text` under the first free backup key, logs why and where, and starts from defaults.
  void startOverKeeping(const std::string& text, const std::string& reason);
  // Stores `text` under the first free backup key, or returns the key this run already used.
  std::string keepAside(const std::string& text);
};
