// Runs the game in a window (or offscreen): wall-clock frames, or fixed 1/60 s frames for screenshots.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rr {
class Engine;
}

namespace rr::app {

struct WindowOptions {
  int width = 540;  // window size in points; the game reads the drawable size in pixels
  int height = 960;
  std::string title = "railroller";
  // Run this many frames, then exit (with a screenshot: the frame that is written).
  std::optional<int> frames;
  // Write the last frame as a PNG of the window's size, then exit (default: after 60 frames).
  std::filesystem::path screenshot;
  // Fixed 1/60 s frames instead of the wall clock (always on with a screenshot, so pictures repeat).
  bool fixedStep = false;
  bool hidden = false;
  bool audio = true;  // open the sound device (falls back to SDL's dummy driver, then to silence)
  // The 3D pass's quality step (0 full); nothing: the low-end mode picks it from the frame times.
  // Runs on fixed steps always draw at full quality.
  std::optional<std::size_t> quality;
  // When set, one line per frame goes here: "frame N START END TAG", steady-clock nanoseconds from the
  // frame's start to the end of its swap and `afterFrame`, TAG from `frameTag`; first "window T" once the
  // window is open.
  // After a frame's line: "call N MS WHAT" for each GL call of 2 ms or more (and a slow swap), "late N
  // WHAT" for each draw state first used after the shaders were prepared (a compile mid-play), and
  // "aside N MS" at the frame the shaders prepared aside took over (the thread's time).
  std::filesystem::path frameLog;
  std::function<std::string()> frameTag;
  // Loads the game once the window shows (so the window opens at once); false: it cannot start.
  std::function<bool()> boot;
  // Runs after each shown frame.
  std::function<void()> afterFrame;
  // Asked after each frame (and its log line): true ends the run.
  std::function<bool()> finished;
  // What the window shows from its opening until the game's first frame.
  float firstColor[3] = {0, 0, 0};
};

// Returns the process exit code: 0, 1 when `boot` says the game cannot start, 3 when no window or GL
// context can be made (nothing is booted then), 4 when the screenshot cannot be written.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace rr::app
