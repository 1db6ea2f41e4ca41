// Runs frames of 1/60 s with the autoplay bot playing, until a result or a bound of game time.
#pragma once

namespace rr {
class Engine;
}
class AutoplayPlayer;

struct AutoplayResult {
  bool reached = false;  // the aim happened within the bound
  int wins = 0, deaths = 0;
  float gameSeconds = 0;
  int coinsGained = 0;
};

// The bot of the scene, added on an object of its own when there is none.
AutoplayPlayer& autoplayPlayer(rr::Engine& engine);

// Plays until the aim (a win, or a lost ball) or `maxGameSeconds` of game time, or `maxDeaths` lost
// balls when that is not negative. Starts the level first when none is being played. At the end the
// bot lets go of every input and steers no more until it is asked to play again.
AutoplayResult autoplayUntil(rr::Engine& engine, bool untilWin, float maxGameSeconds, int maxDeaths = -1);
