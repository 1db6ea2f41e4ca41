// What a player does on the screens around a level. The bot presses the game's screens through
// this; until the menu, in-game, win and lose screens exist, the stand-in performs on the bus and the
// save record what their buttons do.
#pragma once

class AutoplayScreens {
 public:
  virtual ~AutoplayScreens() = default;
  // The menu's start area, then the in-game screen's start: the level begins.
  virtual void startLevel() = 0;
  // The win screen's base reward: 50 coins and the next level.
  virtual void takeWinReward() = 0;
  // The lose screen closed without a revive: the level is rebuilt.
  virtual void closeLoseScreen() = 0;
};

class StandInAutoplayScreens : public AutoplayScreens {
 public:
  void startLevel() override;
  void takeWinReward() override;
  void closeLoseScreen() override;
};
