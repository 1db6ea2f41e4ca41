/*
 * Starts the bot either over a fixed range of levels, whose results become an exit code, or
 * open-ended, going on after wins and losses. Both ways ensure the play scene first and then hand
 * the bot the screens that tap the game's buttons. parseLevelRange only reads text and needs no
 * engine.
 */
#include "app/autoplay_run.hpp"
// Built with the gameplay layer only (subset builds may leave it out).

#include <cstdint>
#include <iostream>

#include "app/autoplay_boot_screens.hpp"
#include "app/play_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/text/number_text.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/autoplay/level_report.hpp"
#include "shell/boot/procedures.hpp"

namespace rr::app {

std::optional<std::pair<int, int>> parseLevelRange(const std::string& text) {
  auto number = [](std::string_view s, int& v) {
    std::optional<std::int32_t> read = rr::text::parseInt32(s);
    if (read) v = *read;
    return read.has_value();
  };
  int a = 0, b = 0;
  std::size_t dash = text.find('-');
  std::string_view all(text);
  if (dash == std::string::npos) {
    if (!number(all, a)) return std::nullopt;
    b = a;
  } else if (!number(all.substr(0, dash), a) || !number(all.substr(dash + 1), b)) {
    return std::nullopt;
  }
  // "3-7" passes as 3 and 7, and "5" arrives as 5 and 5; "0", the reversed "7-3" and an end above
  // 100000 give nothing.
  if (a < 1 || b < a || b > 100000) return std::nullopt;
  return std::pair{a, b};
}

int runAutoplayLevels(Engine& engine, int first, int last) {
  ensurePlayScene(engine);
  autoplayPlayer(engine).setScreens(makeAutoplayScreens());
  std::vector<LevelRun> runs = runLevels(engine, first, last, LevelRunBounds{}, std::cout);
  for (const LevelRun& r : runs)
    if (!r.won) return 1;
  return 0;
}

void startAutoplay(Engine& engine) {
  ensurePlayScene(engine);
  AutoplayPlayer& bot = autoplayPlayer(engine);
  bot.setScreens(makeAutoplayScreens());
  bot.aim = AutoplayPlayer::Aim::Win;
  bot.continueAfterWin = true;
  bot.restartAfterLoss = true;
  bot.startLevel();
}

bool startAutoplayInMenu(Engine& engine) {
  // The cast gives null while another procedure is current; false then means that nothing was
  // started, so the call can be repeated.
  if (!dynamic_cast<Procedure_Meun*>(ProcedureMgr::Instance().currentProcedure())) return false;
  startAutoplay(engine);
  return true;
}

}  // namespace rr::app
