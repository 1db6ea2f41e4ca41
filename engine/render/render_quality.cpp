// The low-end mode's state machine.
#include "engine/render/render_quality.hpp"

#include <algorithm>

namespace rr {

// Picks a quality step from frame times. Each judged frame enters a ring of late flags; enough
// late ones drop a step, while an unbroken run of frames with room raises one. Both go through
// change, which empties the ring and starts a settling period whose frames are ignored. The window
// is at least 1, as the ring index is taken modulo its size.
AdaptiveQuality::AdaptiveQuality(Tuning tuning)
    : tuning_(tuning), late_(static_cast<std::size_t>(std::max(1, tuning.window)), false) {}

const std::vector<RenderQuality>& AdaptiveQuality::steps() {
  // Cheaper shadow filtering first (hardly seen), then a smaller shadow map, then fewer 3D pixels.
  static const std::vector<RenderQuality> table = {
      {1.0f, 1024, 4}, {1.0f, 1024, 1}, {1.0f, 512, 1}, {0.85f, 512, 1}, {0.7f, 512, 1},
  };
  return table;
}

void AdaptiveQuality::fix(std::optional<std::size_t> step) {
  if (step) {
    fixed_ = std::min(*step, steps().size() - 1);
    change(*fixed_);
  } else {
    fixed_.reset();
    change(step_);
  }
  raiseAfter_ = 0;
  sinceRaise_ = -1;
}

void AdaptiveQuality::change(std::size_t to) {
  step_ = to;
  std::fill(late_.begin(), late_.end(), false);
  next_ = 0;
  lateCount_ = 0;
  seen_ = 0;
  calm_ = 0;
  settle_ = tuning_.settle;
}

bool AdaptiveQuality::frame(double seconds) {
  if (fixed_) return false;
  if (settle_ > 0) {
    --settle_;
    return false;
  }
  const bool late = seconds > tuning_.budget * tuning_.lateFactor;
  const bool room = seconds < tuning_.budget * tuning_.roomFactor;
  const auto window = static_cast<int>(late_.size());
  // In a full ring, next_ is the oldest frame, so its flag leaves the count before being
  // overwritten.
  if (seen_ == window && late_[next_]) --lateCount_;
  late_[next_] = late;
  if (late) ++lateCount_;
  next_ = (next_ + 1) % late_.size();
  seen_ = std::min(seen_ + 1, window);
  if (sinceRaise_ >= 0) ++sinceRaise_;

  // With the default tuning, repeated quick failures add 180, 360, 720 and at most 1440 frames to
  // the usual wait of 180.
  if (lateCount_ >= tuning_.lateToDrop && step_ + 1 < steps().size()) {
    // A step that was just raised and cannot hold waits longer before it is tried again.
    if (sinceRaise_ >= 0 && sinceRaise_ < tuning_.calmToRaise)
      raiseAfter_ =
          raiseAfter_ == 0 ? tuning_.calmToRaise : std::min(raiseAfter_ * 2, 8 * tuning_.calmToRaise);
    sinceRaise_ = -1;
    change(step_ + 1);
    return true;
  }
  calm_ = room ? calm_ + 1 : 0;
  if (step_ > 0 && calm_ >= tuning_.calmToRaise + raiseAfter_) {
    change(step_ - 1);
    // Counting starts at 0 and skips settling frames, since those return early.
    sinceRaise_ = 0;
    return true;
  }
  return false;
}

}  // namespace rr
