// The SDK's clock: the system clock (UTC by definition of the Unix epoch), or the engine's real-time clock
// where that follows the frames, or a replacement.
#include "sdk/core/orvo_clock.hpp"
#include "sdk/core/orvo_utils_core.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/time/wall_clock.hpp"

namespace OrvoAdComponent {
namespace {

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

std::int64_t wallMilliseconds() { return rr::wallClockMilliseconds(); }

// The wall clock's whole second when the engine's real time was 0, fixed at the first read of each engine:
// a whole second, so that whole-second differences depend on the frames alone.
std::int64_t anchorOf(const rr::Engine& engine, double realtime) {
  static const rr::Engine* anchored = nullptr;
  static double lastRealtime = 0;
  static std::int64_t anchorMs = 0;
  // A clock that went back is a new engine at the old one's address.
  if (anchored != &engine || realtime < lastRealtime) {
    anchored = &engine;
    std::int64_t startMs = wallMilliseconds() - std::llround(realtime * 1000.0);
    anchorMs = startMs / 1000 * 1000;
  }
  lastRealtime = realtime;
  return anchorMs;
}

}  // namespace

std::int64_t OrvoClock::nowMilliseconds() {
  if (source()) return source()();
  // A headless run advances time by fixed frames: the time rules then see the same times on any machine.
  if (rr::Engine::exists()) {
    const rr::Engine& engine = rr::Engine::current();
    if (engine.options().deterministicClock) {
      double realtime = engine.realtimeSinceStartup();
      return anchorOf(engine, realtime) + std::llround(realtime * 1000.0);
    }
  }
  return wallMilliseconds();
}

void OrvoClock::setSource(std::function<std::int64_t()> s) { source() = std::move(s); }

std::int64_t OrvoUtilsCore::ConvertDateTimeToLong() { return OrvoClock::nowMilliseconds(); }

}  // namespace OrvoAdComponent
