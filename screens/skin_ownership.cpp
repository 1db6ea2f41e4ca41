// Ownership of balls and skies in the save record.
#include "screens/skin_ownership.hpp"

#include "shell/save/game_local_mgr.hpp"
#include "shell/save/lock_list.hpp"

namespace {
// Returns a reference into the save record, so assigning to it in StoreSkinUnlock changes the
// stored list itself.
std::optional<std::string>& lockText(SkinKind kind) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  return kind == SkinKind::Ball ? save.ballLockArr() : save.skyBoxLockArr();
}
}  // namespace

std::vector<bool> OwnedSkins(SkinKind kind, std::size_t rowCount) {
  std::vector<bool> owned = ParseLockList(lockText(kind));
  // Fits the list to the table: 3 stored flags with `rowCount` 5 gain two false rows, and flags
  // past `rowCount` are cut off.
  owned.resize(rowCount, false);
  return owned;
}

int SelectedSkin(SkinKind kind) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  return kind == SkinKind::Ball ? save.ballIndex() : save.skyboxIndex();
}

bool StoreSkinUnlock(SkinKind kind, int index, int price, bool select, std::vector<bool>& owned) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (index < 0 || static_cast<std::size_t>(index) >= owned.size() || save.Coin() < price) return false;
  save.Coin() -= price;
  owned[static_cast<std::size_t>(index)] = true;
  // The whole list is rewritten from `owned`, so the caller must pass current flags: a stale false
  // would lock that row again.
  lockText(kind) = JoinLockList(owned);
  if (select) (kind == SkinKind::Ball ? save.ballIndex() : save.skyboxIndex()) = index;
  save.SaveToLocal();
  return true;
}
