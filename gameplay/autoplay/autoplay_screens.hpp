// What a player does on the screens around a level. The bot asks once a frame, while no level is
// played, until the press went through (true).
#pragma once

class AutoplayScreens {
 public:
  virtual ~AutoplayScreens() = default;
  // The menu's start area: the level begins.
  virtual bool startLevel() = 0;
  // The win screen's base reward: the next level is up.
  virtual bool takeWinReward() = 0;
  // The lose screen closed without a revive: the level is rebuilt.
  virtual bool closeLoseScreen() = 0;
  // An ad or pop-up covering the screen is got past as a player does (its close button once shown, the
  // chest pop-up's button until the chest opens); true while one is up, when the bot lets go and waits.
  // Asked during play too, where the pop-ups of a level's end come.
  virtual bool dismissAds() { return false; }
  // The game moved on: a press not yet reported is dropped.
  virtual void forget() {}
};

// Performs on the bus and the save record what the screens' buttons do, for builds and tests
// without the screens: the menu's start area emits "addLevelReset", the in-game screen's start sets
// the time scale to 1 and the play flag, the win screen's base reward is PlayServices::payWinReward
// (the win screen's own rule), the lose screen's close emits "gameRestarte".
class StandInAutoplayScreens : public AutoplayScreens {
 public:
  bool startLevel() override;
  bool takeWinReward() override;
  bool closeLoseScreen() override;
};
