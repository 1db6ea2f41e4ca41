// Windowed run loop.
#include "app/window_runner.hpp"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/render_system.hpp"

namespace rr::app {
namespace {
// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler. The frame loop reads it between frames, so Ctrl+C lets the current frame finish and
// then takes the normal way out, closing the frame log.
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }
constexpr double kFrame = 1.0 / 60.0;
constexpr int kDefaultScreenshotFrames = 60;
}  // namespace

int runWindowed(Engine& engine, const WindowOptions& options) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  WindowConfig config;
  config.width = options.width;
  config.height = options.height;
  config.title = options.title;
  config.hidden = options.hidden;
  const bool shooting = !options.screenshot.empty();
  // On fixed steps game time doesn't depend on the wall clock, so waiting for the display would
  // only slow the run down.
  config.vsync = !shooting && !options.fixedStep;
  // A player's window compiles its shaders beside the loading screen; runs on fixed steps keep them
  // in its frames, so that every run draws the same frames.
  config.prepareShadersAside = !shooting && !options.fixedStep;
  std::unique_ptr<GameWindow> window;
  try {
    window = GameWindow::open(engine, config);
  } catch (const std::exception& e) {
    log::error(format("{} (set SDL_VIDEODRIVER=offscreen, or run under Xvfb, or use --headless)", e.what()));
    return 3;
  }
  using Clock = std::chrono::steady_clock;
  // Steady-clock stamps count from an arbitrary start, not from a calendar date: only their
  // differences mean something.
  auto nanos = [](Clock::time_point t) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
  };
  std::FILE* frameLog = nullptr;
  if (!options.frameLog.empty()) {
    frameLog = std::fopen(options.frameLog.c_str(), "w");
    // A log that can't be opened doesn't stop the run: the pointer stays null, and each later
    // write tests it.
    if (!frameLog) log::error(format("frame log: cannot write {}", options.frameLog.string()));
  }
  if (frameLog) std::fprintf(frameLog, "window %lld\n", nanos(Clock::now()));
  if (options.audio) engine.system<AudioSystem>().useDevice();
  window->showColor(options.firstColor[0], options.firstColor[1], options.firstColor[2]);
  if (options.boot && !options.boot()) return 1;
  if (frameLog) std::fprintf(frameLog, "booted %lld\n", nanos(Clock::now()));

  const bool fixed = shooting || options.fixedStep;
  RenderSystem& render = engine.system<RenderSystem>();
  // Adapting follows measured frame times, which differ from run to run, so fixed-step runs leave
  // it out to keep their pictures repeatable.
  if (!fixed) render.adapt(options.quality);
  // -1 means no limit. A screenshot run without a count gets 60 frames of 1/60 s, so one second of
  // steps comes before the picture.
  const int frames = options.frames.value_or(shooting ? kDefaultScreenshotFrames : -1);
  // Taken after boot, so the loading time doesn't land in the first frame's delta, which is close
  // to zero.
  auto last = Clock::now();
  int ran = 0;
  int code = 0;
  while (!engine.quitRequested() && !gStop && (frames < 0 || ran < frames)) {
    auto now = Clock::now();
    // Measured from frame start to frame start, so the delta also holds the previous frame's swap,
    // afterFrame and sleep.
    double dt = fixed ? kFrame : std::chrono::duration<double>(now - last).count();
    last = now;
    // The device can change during the loading screen (see GameWindow), so it is asked each frame.
    RenderDevice* device = engine.system<RenderSystem>().device();
    if (frameLog && device) device->timeSlowCalls(true);
    engine.tick(dt);
    // Asked again because the tick itself may have replaced the device; the log below must read
    // the one now in use.
    device = engine.system<RenderSystem>().device();
    ++ran;
    // Captured before present(), because GL leaves the back buffer undefined after a swap. A
    // failed write only sets the exit code; the loop then ends by its frame count.
    if (shooting && ran == frames) {
      std::optional<Image> shot = window->capture();
      if (!shot || !writePng(options.screenshot, *shot)) {
        log::error(format("screenshot: cannot write {}", options.screenshot.string()));
        code = 4;
      } else {
        log::info(format("screenshot: {} ({}x{}, frame {})", options.screenshot.string(), shot->width,
                         shot->height, ran));
      }
    }
    const auto presenting = Clock::now();
    window->present();
    const double presentMs = std::chrono::duration<double, std::milli>(Clock::now() - presenting).count();
    const auto after = Clock::now();
    if (options.afterFrame) options.afterFrame();
    const double afterMs = std::chrono::duration<double, std::milli>(Clock::now() - after).count();
    if (frameLog) {
      // Fetched after afterFrame, so the tag shows any change that callback made.
      std::string tag = options.frameTag ? options.frameTag() : std::string();
      std::fprintf(frameLog, "frame %d %lld %lld %s\n", ran, nanos(now), nanos(Clock::now()), tag.c_str());
      // What made the frame long: its slow GL calls, a slow swap, a slow afterFrame (the bot).
      if (device) {
        for (const SlowCall& call : device->takeSlowCalls())
          std::fprintf(frameLog, "call %d %.2f %s\n", ran, call.milliseconds, call.what.c_str());
        for (const std::string& state : device->takeLateStates())
          std::fprintf(frameLog, "late %d %s\n", ran, state.c_str());
      }
      if (presentMs >= SlowCalls::kThresholdMs) std::fprintf(frameLog, "call %d %.2f swap\n", ran, presentMs);
      if (auto handOver = window->takeHandOver())
        std::fprintf(frameLog, "aside %d %.2f\n", ran, handOver->milliseconds);
      if (afterMs >= SlowCalls::kThresholdMs)
        std::fprintf(frameLog, "call %d %.2f after the frame\n", ran, afterMs);
    }
    if (options.finished && options.finished()) break;
    if (!fixed) {
      // Without vsync (Xvfb, offscreen) keep to about 60 frames a second.
      auto spent = Clock::now() - now;
      // Reported before the sleep, so the idle wait doesn't count as frame cost. With 10 ms spent,
      // the sleep is about 6.7 ms; with 20 ms there is none.
      render.frameTime(std::chrono::duration<double>(spent).count());
      auto budget = std::chrono::duration<double>(kFrame);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  if (frameLog) std::fclose(frameLog);
  log::info(format("window run ended after {} frames ({:.2f} s of game time)", ran, engine.time().time));
  return code;
}

}  // namespace rr::app
