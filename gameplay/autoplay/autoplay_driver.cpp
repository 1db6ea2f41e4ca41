/*
 * Plays the game with a bot by ticking the engine in fixed steps of 1/60 second, blocking until a
 * goal, a limit or the bot's destruction ends the run. The bot found in the scene is reused
 * between runs, so wins, deaths and coins are reported as differences from totals taken at the
 * start. The time limit follows the engine's clock, not the wall clock.
 */
#include "gameplay/autoplay/autoplay_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/time/time.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"

AutoplayPlayer& autoplayPlayer(rr::Engine& engine) {
  if (AutoplayPlayer* p = engine.scene().findObjectOfType<AutoplayPlayer>()) return *p;
  return *rr::GameObject::create("AutoplayPlayer")->addComponent<AutoplayPlayer>();
}

AutoplayResult autoplayUntil(rr::Engine& engine, bool untilWin, float maxGameSeconds, int maxDeaths) {
  AutoplayPlayer& bot = autoplayPlayer(engine);
  bot.aim = untilWin ? AutoplayPlayer::Aim::Win : AutoplayPlayer::Aim::Die;
  bot.continueAfterWin = false;
  bot.restartAfterLoss = untilWin;
  rr::Ref<AutoplayPlayer> ref(&bot);
  int wins0 = bot.wins, deaths0 = bot.deaths;
  int coins0 = PlayServices::current().read(SaveField::Coin);
  if (Common::Instance().isGame)
    bot.play();
  else
    bot.startLevel();
  AutoplayResult result;
  double start = rr::Time::timeAsDouble();
  auto elapsed = [&] { return static_cast<float>(rr::Time::timeAsDouble() - start); };
  while (ref && elapsed() < maxGameSeconds) {
    engine.tick(1.0 / 60.0);
    // A tick can destroy the bot, after which the plain reference must not be touched; the result
    // then keeps the counts of the previous tick.
    if (!ref) break;
    result.wins = bot.wins - wins0;
    result.deaths = bot.deaths - deaths0;
    if (untilWin ? result.wins > 0 : result.deaths > 0) {
      result.reached = true;
      break;
    }
    // A negative maxDeaths means no limit. The goal is tested first, so a win in the same tick as
    // the last allowed death still counts.
    if (maxDeaths >= 0 && result.deaths >= maxDeaths) break;
  }
  // The line is over: the bot's hands come off the controls.
  if (ref) bot.letGo();
  result.gameSeconds = elapsed();
  result.coinsGained = PlayServices::current().read(SaveField::Coin) - coins0;
  return result;
}
