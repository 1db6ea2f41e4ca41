// The autoplay bot: plays the current level through the real input path (the primary mouse button
// held and the mouse axes moved, as a player's swipes), following the course line of the piece, and
// goes through the screens between levels.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "gameplay/autoplay/autoplay_pilot.hpp"
#include "shell/events/event_mgr.hpp"

namespace rr {
class Engine;
}
class GameRootCtrl;

// What a player does on the screens around a level. The game's screens are pressed through these;
// until the menu, win and lose screens exist, the stand-in performs on the bus and the save record
// what their buttons do.
class AutoplayScreens {
 public:
  virtual ~AutoplayScreens() = default;
  // The menu's start area: the level begins.
  virtual void startLevel() = 0;
  // The win screen's base reward: the next level is up.
  virtual void takeWinReward() = 0;
  // The lose screen closed without a revive: back to the menu, level rebuilt.
  virtual void closeLoseScreen() = 0;
};

// Stands in for the menu, in-game, win and lose screens: "addLevelReset" and the play flag at the
// start; 50 coins and the next level at a win; "gameRestarte" when the lose screen is closed.
class StandInAutoplayScreens : public AutoplayScreens {
 public:
  void startLevel() override;
  void takeWinReward() override;
  void closeLoseScreen() override;
};

class AutoplayDriver {
 public:
  enum class Goal { Win, Die };
  struct Result {
    bool reached = false;  // the goal happened within the bound
    int wins = 0, deaths = 0;
    float gameSeconds = 0;
    int coinsGained = 0;
  };

  explicit AutoplayDriver(rr::Engine& engine, std::unique_ptr<AutoplayScreens> screens = nullptr);
  ~AutoplayDriver();

  // Plays the current level until the goal or `maxGameSeconds` of game time (or `maxDeaths` lost
  // balls, when not negative). With Goal::Die the bot lets the ball roll off the course.
  Result playUntil(Goal goal, float maxGameSeconds, int maxDeaths = -1);
  // As a player between levels: start from the menu, and after a result take the reward or close
  // the lose screen and start again.
  void startLevel() { screens_->startLevel(); }

  GameRootCtrl* root() const;

 private:
  void onWin(const std::string&, const EventData&);
  void onDie(const std::string&, const EventData&);
  void feedInput();

  rr::Engine& engine_;
  std::unique_ptr<AutoplayScreens> screens_;
  AutoplayPilot pilot_;
  Goal goal_ = Goal::Win;
  int wins_ = 0, deaths_ = 0;
  bool held_ = false;
};
