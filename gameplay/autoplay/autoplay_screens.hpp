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

// Stands in for the screens that are not built yet: the menu's start area emits "addLevelReset",
// the in-game screen's start sets the time scale to 1 and the play flag, the win screen's base
// reward adds 50 coins and the next level and saves, the lose screen's close emits "gameRestarte".
class StandInAutoplayScreens : public AutoplayScreens {
 public:
  void startLevel() override {
    pressStartArea();
    beginPlay();
  }
  void takeWinReward() override;
  void closeLoseScreen() override;

 protected:
  virtual void pressStartArea();
  static void beginPlay();
};
