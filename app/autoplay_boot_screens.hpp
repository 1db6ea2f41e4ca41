// The bot's presses on the screens in a build with the boot: the menu's start area enters the
// playing procedure as the real button does.
#pragma once
#include <memory>

class AutoplayScreens;

namespace rr::app {

// The screens the bot presses in this build.
std::unique_ptr<AutoplayScreens> makeAutoplayScreens();

}  // namespace rr::app
