// Runs the game without a window: fixed 1/60 s frames, null back ends.
#pragma once
#include "app/app_options.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

// Default length of a headless run when no --frames is given (ten seconds of game).
inline constexpr int kDefaultHeadlessFrames = 600;

int runHeadless(Engine& engine, const AppOptions& options);

}  // namespace rr::app
