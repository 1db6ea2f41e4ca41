// The autoplay bot as a scene component: each frame, before the ball reads its input, it presses
// the primary button and moves the mouse axes as a player's swipes would, following the course line
// of the current piece. Between levels it goes through the screens as a player does.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "gameplay/autoplay/autoplay_pilot.hpp"
#include "gameplay/autoplay/autoplay_screens.hpp"
#include "shell/events/event_mgr.hpp"

class GameRootCtrl;

class AutoplayPlayer : public rr::Component {
 public:
  enum class Aim { Win, Die };

  Aim aim = Aim::Win;
  // After a win: wait for the win screen, take the base reward and start the next level.
  bool continueAfterWin = false;
  // After the last ball is lost: close the lose screen and start the level again.
  bool restartAfterLoss = true;

  int wins = 0, deaths = 0;

  void setScreens(std::unique_ptr<AutoplayScreens> screens) { screens_ = std::move(screens); }
  AutoplayScreens& screens();
  // Starts the current level from the menu (over the next frames, as the screens allow) and plays it.
  void startLevel();
  // Plays the level being played (steers) until letGo().
  void play() { playing_ = true; }
  // Lets go of every input (button, finger) and of what it meant to press on the screens; steers and
  // closes no covering ad until play() or startLevel().
  void letGo();
  bool playing() const { return playing_; }
  // Takes the win screen's base reward and stays in the menu.
  void takeWinReward();
  // Nothing left to press on the screens.
  bool idle() const { return pending_ == Pending::None; }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void onWin(const std::string&, const EventData&);
  void onDie(const std::string&, const EventData&);
  void steer(GameRootCtrl& game);
  void release();
  void press(const PilotInput& want, bool touch);

  std::unique_ptr<AutoplayScreens> screens_;
  AutoplayPilot pilot_;
  bool held_ = false;
  rr::Ref<GameRootCtrl> game_;  // found once; looked for again when it is gone
  bool touching_ = false;       // a finger is down (touch platforms)
  rr::Vector2 finger_{0, 0};
  enum class Pending { None, Reward, CloseLose, Start };
  void pressScreens();

  Pending pending_ = Pending::None;
  bool playing_ = false;
  float notBefore_ = 0;      // game time before which nothing is pressed (the win flight)
  bool startAfter_ = false;  // after the reward or the lose screen, start the next run
  bool lossPending_ = false;
  float holdUntil_ = 0;  // game time before which the bot keeps its hands off after a loss
};
