/*
 * Plays a range of levels one after another in one scene and turns each bounded run of the bot
 * into a record and a line of text. The saved OutLevel ties the steps together: a level is set up
 * by writing it and building a new root, and the loop builds again only when the saved number is
 * not the one it is about to play.
 */
#include "gameplay/autoplay/level_report.hpp"

#include <ostream>
#include <stdexcept>

#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/time/time.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"

namespace {

// A fresh playing scene at level `n`.
GameRootCtrl* buildRoot(rr::Engine& engine, int n) {
  if (GameRootCtrl* old = engine.scene().findObjectOfType<GameRootCtrl>())
    rr::destroyImmediate(old->gameObject());
  PlayServices& play = PlayServices::current();
  play.write(SaveField::OutLevel, n);
  // Past the designed levels the template level runs through the designed ones again, so that every
  // level number has one.
  const int designed = Common::Instance().maxLevelNum;
  // With 30 designed levels, level 31 gives 1, level 60 gives 30 and level 61 gives 1 again.
  if (n > designed) play.write(SaveField::CurLevel, (n - designed - 1) % designed + 1);
  auto t = rr::loadResource<rr::Template>("GameRoot");
  if (!t) throw std::runtime_error("the GameRoot template is missing");
  rr::GameObject* go = rr::instantiate(*t);
  auto* root = go->addComponent<GameRootCtrl>();
  engine.runFrames(2);
  return root;
}

}  // namespace

std::vector<LevelRun> runLevels(rr::Engine& engine, int first, int last, const LevelRunBounds& bounds,
                                std::ostream& out) {
  std::vector<LevelRun> runs;
  PlayServices& play = PlayServices::current();
  GameRootCtrl* root = engine.scene().findObjectOfType<GameRootCtrl>();
  if (!root || play.read(SaveField::OutLevel) != first) root = buildRoot(engine, first);
  int won = 0;
  for (int n = first; n <= last; ++n) {
    if (play.read(SaveField::OutLevel) != n) buildRoot(engine, n);
    play.write(SaveField::BallNum, 0);
    rr::Time::setTimeScale(1);
    // A level given up at its bounds can leave the flag up; with it down, autoplayUntil starts
    // this level afresh.
    Common::Instance().isGame = false;
    AutoplayResult r = autoplayUntil(engine, true, bounds.maxGameSeconds, bounds.maxDeaths);
    if (r.reached) {
      // The win flight, then the win screen's base reward, back to the menu.
      AutoplayPlayer& bot = autoplayPlayer(engine);
      bot.takeWinReward();
      // At most 1800 ticks, 30 s of game frames, so a reward that never goes through cannot hold
      // up the remaining levels.
      for (int i = 0; i < 60 * 30 && !bot.idle(); ++i) engine.tick(1.0 / 60.0);
    }
    LevelRun run{n, r.reached, r.deaths, r.gameSeconds, r.coinsGained};
    runs.push_back(run);
    won += run.won ? 1 : 0;
    out << rr::format("Level {}: {}, deaths {}, game time {:.1f} s, coins {}\n", n,
                      run.won ? "won" : "NOT WON", run.deaths, run.gameSeconds, run.coins);
    // Finished levels can be read while a later one is still running.
    out.flush();
  }
  out << rr::format("{} of {} levels won\n", won, runs.size());
  return runs;
}
