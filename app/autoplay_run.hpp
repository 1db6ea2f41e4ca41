// `--autoplay`: the bot plays as a player; with `--levels A-B` (headless) it plays those levels and
// reports each, exiting non-zero when one could not be won.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace rr {
class Engine;
}

namespace rr::app {

// "A-B" or "A" with 1 <= A <= B; nothing for other text.
std::optional<std::pair<int, int>> parseLevelRange(const std::string& text);

// Plays the range and prints the report; 0 when every level was won, 1 otherwise.
int runAutoplayLevels(Engine& engine, int first, int last);

// Puts the bot on the playing scene, playing on from level to level; the run loop goes on as usual.
void startAutoplay(Engine& engine);

// In a window the bot starts once the menu shows (after a drawn frame), so that the loading screen's
// frames are seen as a player sees them: starts it when the menu procedure runs; true once it did.
bool startAutoplayInMenu(Engine& engine);

}  // namespace rr::app
