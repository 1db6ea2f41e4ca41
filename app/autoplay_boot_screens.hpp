// The bot's presses on the game's screens: taps at the buttons' centres through the input path and
// the UI event system, as a player's finger or mouse makes them.
#pragma once
#include <memory>

class AutoplayScreens;

namespace rr::app {

// Taps where the screens are shipped (the menu's start area, the win screen's "Just Collect", the
// lose screen's close), and does what the button does where a screen is not (or does not show up
// within ten seconds). A consent panel in the way is accepted first ("BtnOK").
std::unique_ptr<AutoplayScreens> makeAutoplayScreens();

}  // namespace rr::app
