// How much the 3D pass costs: its resolution and its shadows, in steps from full quality down, and
// the low-end mode that walks those steps from measured frame times.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace rr {

struct RenderQuality {
  float renderScale = 1;     // of the window's size in each direction; the UI always draws at full size
  int shadowMapSize = 1024;  // 0: no shadows
  int shadowTaps = 4;        // samples per shadowed pixel, each filtering 2x2 texels (1 or 4)
  bool operator==(const RenderQuality&) const = default;
};

// Drops a step when frames run late and returns one when they have run with room to spare for a while.
// Fed with each frame's time (work plus swap), never with the wall clock itself, so it runs the same
// in tests. A fixed step (a setting) turns the adaptation off.
class AdaptiveQuality {
 public:
  struct Tuning {
    double budget = 1.0 / 60;  // seconds a frame may take
    int window = 30;           // frames judged together
    int lateToDrop = 8;        // late frames in a window that drop a step
    double lateFactor = 1.15;  // a frame is late above budget x this
    double roomFactor = 0.65;  // a frame has room below budget x this
    int calmToRaise = 180;     // frames in a row with room before a step up
    int settle = 30;           // frames ignored after a change (new buffers, compiles)
  };

  AdaptiveQuality() : AdaptiveQuality(Tuning{}) {}
  explicit AdaptiveQuality(Tuning tuning);

  // The steps, from full quality (0) down.
  static const std::vector<RenderQuality>& steps();

  // Holds `step` (clamped to the steps) and stops adapting; nothing: adapt from the current step.
  void fix(std::optional<std::size_t> step);
  bool fixed() const { return fixed_.has_value(); }

  // One finished frame; true when the step changed.
  bool frame(double seconds);

  std::size_t step() const { return step_; }
  const RenderQuality& quality() const { return steps()[step_]; }

 private:
  void change(std::size_t to);

  Tuning tuning_;
  std::optional<std::size_t> fixed_;
  std::size_t step_ = 0;
  std::vector<bool> late_;  // ring over the last `window` frames
  std::size_t next_ = 0;
  int lateCount_ = 0;
  int seen_ = 0;  // frames in the ring since the last change
  int calm_ = 0;
  int settle_ = 0;
  int raiseAfter_ = 0;  // grows each time a raised step had to be dropped again soon
  int sinceRaise_ = -1;
};

}  // namespace rr
