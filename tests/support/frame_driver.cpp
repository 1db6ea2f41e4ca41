// Frame stepping for tests that wait for other threads or processes.
#include "tests/support/frame_driver.hpp"

#include <chrono>
#include <thread>

#include "engine/core/engine.hpp"

namespace rr::test {

bool tickUntil(Engine& engine, const std::function<bool()>& done, double maxWallSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.tick(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace rr::test
