// Called by Procedure_Launch once the save record is loaded.
#include "shell/save/first_run_unlocks.hpp"

#include "shell/config/config_rows.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/save/lock_list.hpp"

bool BuildFirstRunUnlockLists() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  auto ballRows = GameConfigDataBase::GetConfigDatas<balls>();
  auto skyRows = GameConfigDataBase::GetConfigDatas<skys>();
  // An empty text counts as present: only a never-built list is rebuilt.
  if (save.ballLockArr() && save.skyBoxLockArr()) return false;
  save.ballLockArr() = FirstRunLockList(ballRows.size());
  save.skyBoxLockArr() = FirstRunLockList(skyRows.size());
  save.SaveToLocal();
  return true;
}
