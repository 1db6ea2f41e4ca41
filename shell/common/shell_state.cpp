// Each owner resets its own state struct; this only names the owners.
#include "shell/common/shell_state.hpp"

#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/save/game_local_mgr.hpp"

void ResetShellState() {
  Common::ResetState();
  GameLocalMgr::ResetState();
  MyGamemanager::ResetSwitches();
}
