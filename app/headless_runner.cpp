// Headless run loop.
#include "app/headless_runner.hpp"

#include <csignal>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr::app {
namespace {
// A volatile sig_atomic_t is a type a signal handler may write. Nothing clears it again, so after
// one signal a later run in this process would end before its first frame.
volatile std::sig_atomic_t gInterrupted = 0;
void onSignal(int) { gInterrupted = 1; }
}  // namespace

int runHeadless(Engine& engine, const AppOptions& options) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  const int frames = options.frames.value_or(kDefaultHeadlessFrames);
  int ran = 0;
  // All three conditions are tested between frames, so a signal lets the current tick finish and
  // the summary is still logged.
  while (ran < frames && !engine.quitRequested() && !gInterrupted) {
    engine.tick(1.0 / 60.0);
    ++ran;
  }
  log::info(format("headless run ended after {} frames ({:.2f} s of game time, {} objects)", ran,
                   engine.time().time, engine.scene().objectCount()));
  return 0;
}

}  // namespace rr::app
