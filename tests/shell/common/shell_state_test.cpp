// The shell's process-wide state starts over in place: every value back to its initial one, and what
// held the instances still holds them.
#include "shell/common/shell_state.hpp"

#include <gtest/gtest.h>

#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/save/game_local_mgr.hpp"

namespace {

TEST(ShellState, ResetPutsEveryValueBackAndKeepsTheInstances) {
  Common& common = Common::Instance();
  GameLocalMgr& save = GameLocalMgr::Instance();
  common.isGame = true;
  common.maxLevelNum = 3;
  common.speed = {1, 2};
  save.Coin() = 900;
  save.ballLockArr() = "True,False";
  MyGamemanager::isTestSetKey = 2;
  MyGamemanager::language = Language::Englise;

  ResetShellState();

  EXPECT_EQ(&Common::Instance(), &common);
  EXPECT_EQ(&GameLocalMgr::Instance(), &save);
  EXPECT_FALSE(common.isGame);
  EXPECT_EQ(common.maxLevelNum, 50);
  EXPECT_EQ(common.speed.x, 0);
  EXPECT_EQ(common.skinTrialParameter, 4);
  EXPECT_EQ(save.Coin(), 0);
  EXPECT_FALSE(save.ballLockArr().has_value());
  EXPECT_FALSE(save.unreadableBackupKey().has_value());
  EXPECT_EQ(SaveData::GetJson(save._SaveData), SaveData::GetJson(SaveData{}));
  EXPECT_EQ(MyGamemanager::isTestSetKey, -1);
  EXPECT_EQ(MyGamemanager::switches.isTestSetKey, -1);
  EXPECT_EQ(MyGamemanager::language, Language::Chinese);
}

}  // namespace
