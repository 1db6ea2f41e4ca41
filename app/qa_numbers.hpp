// Numbers in QA scripts, checked before a script runs: finite and within what a run can do, so that
// an infinite or huge wait cannot run for ever and NaN cannot slip past every comparison.
#pragma once
#include <string>

namespace rr::qa {

// The longest a script may wait or play in one line: an hour of game time.
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr int kMaxScriptFrames = 60 * 3600;

// A finite decimal number from `min` to `max`; throws ScriptError naming `what` and the text.
double checkedNumber(const std::string& text, const char* what, double min, double max);
// A whole number from `min` to `max`; throws ScriptError naming `what` and the text.
int checkedCount(const std::string& text, const char* what, int min, int max);

// A swipe or drag moves the pointer by at most this many pixels on each axis.
inline constexpr double kMaxMovePixels = 100000;

// A pointer moved by DX, DY pixels over FRAMES frames (one or more).
struct PointerMove {
  float dx, dy;
  int frames;
};
PointerMove checkedMove(const std::string& dx, const std::string& dy, const std::string& frames);

}  // namespace rr::qa
