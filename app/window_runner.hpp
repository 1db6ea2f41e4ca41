// Runs the game in a window (or offscreen): wall-clock frames, or fixed 1/60 s frames for screenshots.
#pragma once
#include <filesystem>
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
};

// Returns the process exit code: 0, or 3 when no window or GL context can be made, 4 when the
// screenshot cannot be written.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace rr::app
