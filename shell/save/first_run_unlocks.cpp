// Called by Procedure_Launch once the save record is loaded.
#include "shell/save/first_run_unlocks.hpp"

#include "shell/config/config_rows.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/save/lock_list.hpp"
#include "shell/save/save_record_repair.hpp"

bool BuildFirstRunUnlockLists() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  auto ballRows = GameConfigDataBase::GetConfigDatas<balls>();
  auto skyRows = GameConfigDataBase::GetConfigDatas<skys>();
  // An empty text counts as present: only a never-built list is rebuilt.
  bool built = !save.ballLockArr() || !save.skyBoxLockArr();
  if (built) {
    save.ballLockArr() = FirstRunLockList(ballRows.size());
    save.skyBoxLockArr() = FirstRunLockList(skyRows.size());
  }
  // A record from before the tables grew, or a damaged one, must still name rows that exist and own
  // the starting ball and sky.
  std::vector<std::string> repairs = FitRecordToTables(save._SaveData, ballRows.size(), skyRows.size());
  save.KeepRecordAsRead(repairs);
  if (built || !repairs.empty()) save.SaveToLocal();
  return built;
}
