// Drives an engine frame by frame (fixed 1/60 s steps) until a condition holds, for work that completes
// outside the engine (a test server's answer).
#pragma once
#include <functional>

namespace rr {
class Engine;
}

namespace rr::test {

// Ticks until `done` is true or `maxWallSeconds` of real time passed; returns `done()`. The limit only
// guards against a hang: results never depend on how fast the frames ran.
bool tickUntil(Engine& engine, const std::function<bool()>& done, double maxWallSeconds = 60.0);

}  // namespace rr::test
