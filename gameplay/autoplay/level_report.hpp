// `--autoplay --levels A-B`: the bot plays each level in turn and reports how it went.
#pragma once
#include <iosfwd>
#include <vector>

namespace rr {
class Engine;
}

struct LevelRunBounds {
  float maxGameSeconds = 180;
  int maxDeaths = 10;
};

struct LevelRun {
  int level = 0;
  bool won = false;
  int deaths = 0;
  float gameSeconds = 0;
  int coins = 0;
};

// Plays levels `first` to `last` (OutLevel numbers) on the playing scene, building it when the scene
// has none; a level that is not won within the bounds is reported and the next one is set up.
// Writes one line per level and a summary to `out`.
std::vector<LevelRun> runLevels(rr::Engine& engine, int first, int last, const LevelRunBounds& bounds,
                                std::ostream& out);
