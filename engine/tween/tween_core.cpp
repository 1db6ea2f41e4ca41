/*
 * Takes a tween through delay, start, loops, completion and kill. step() is the per-frame entry:
 * it uses up the delay, calls begin() once and gives the remaining time to playBy(), which hands
 * each stretch of a loop to playSpan(). finish() and seekElapsed() jump through showAt() instead.
 * Callbacks and setters may kill the tween midway, so playBy() and finish() test killed_ again
 * before they go on.
 */
#include "engine/tween/tween_core.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rr::detail {
namespace {

// Time within a microsecond of a loop's end counts as the end, so that N frames of 1/N s always
// finish a one-second tween despite rounding in the summed frame times.
constexpr double kTimeEpsilon = 1e-6;
// Loops a single step may run through; a longer stall skips the loops in between.
constexpr int kMaxLoopsPerStep = 100;

}  // namespace

void TweenCore::setTarget(Object* target) {
  // The reference tells whether the object still exists; the plain pointer keeps its identity, so
  // a lost target can be told from one never set.
  target_ = Ref<Object>(target);
  targetId_ = target;
}

double TweenCore::elapsed() const { return completedLoops_ * duration + loopTime_; }

double TweenCore::fullDuration() const {
  return infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
}

float TweenCore::easedAt(double time) const {
  if (duration <= 0) return 1;  // a zero-length body always shows its end
  return evaluateEase(ease, static_cast<float>(time / duration), easeParams);
}

void TweenCore::fire(const std::function<void()>& callback) {
  if (callback && !killed_) callback();
}

void TweenCore::step(double dt) {
  if (killed_ || paused_ || complete_ || dt <= 0) return;
  if (targetLost()) return killSilently();
  if (delayElapsed_ < delay) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay - kTimeEpsilon) return;
    // With a delay of 1, 0.9 already waited and a step of 0.25, the body gets the leftover 0.15.
    dt = std::max(0.0, delayElapsed_ - delay);
    delayElapsed_ = delay;
  }
  if (!started_) begin();
  if (!killed_) playBy(dt);
}

void TweenCore::begin() {
  if (started_ || killed_) return;
  if (targetLost()) return killSilently();
  started_ = true;
  startup();
  fire(onStart);
}

void TweenCore::playBy(double dt) {
  dt = std::max(0.0, dt);
  int loopsRun = 0;
  while (!killed_) {
    if (targetLost()) return killSilently();
    const double remaining = duration - loopTime_;
    const bool reachesEnd = dt >= remaining - kTimeEpsilon;
    const double to = reachesEnd ? duration : loopTime_ + dt;
    playSpan(loopTime_, to, fresh_, backwardLoop(completedLoops_));
    if (killed_) return;
    fresh_ = false;
    // At 0.75 of a one-second loop, a step of 0.5 plays 0.25 to the end and carries 0.25 into the
    // next loop.
    dt = std::max(0.0, dt - (to - loopTime_));
    loopTime_ = to;
    if (!reachesEnd) return fire(onUpdate);

    ++completedLoops_;
    if (!infinite() && completedLoops_ >= loops) {
      completedLoops_ = loops;
      fire(onUpdate);
      fire(onStepComplete);
      if (!killed_) markComplete();
      return;
    }
    fire(onStepComplete);
    if (killed_) return;
    if (targetLost()) return killSilently();
    loopTime_ = 0;
    fresh_ = true;
    if (loopType == LoopType::Restart) showAt(0);
    // A zero-length body loops once per step; a stall longer than many loops skips ahead.
    if (duration <= 0 || ++loopsRun >= kMaxLoopsPerStep) {
      if (duration > 0) {
        // With half-second loops and 25 seconds left, 50 loops are skipped. A finite tween stops
        // short of its last loop, which then plays and completes normally.
        const double skipped = std::floor(dt / duration);
        completedLoops_ +=
            static_cast<int>(infinite() ? skipped : std::min(skipped, loops - 1.0 - completedLoops_));
      }
      return fire(onUpdate);
    }
  }
}

// Does not call begin(), so the start values must already have been taken. With 2-second yoyo
// loops, 2.5 gives loop 1 at 0.5, shown mirrored at 1.5.
void TweenCore::seekElapsed(double elapsed) {
  if (killed_) return;
  if (targetLost()) return killSilently();
  elapsed = std::clamp(elapsed, 0.0, fullDuration());
  int loop = 0;
  double local = 0;
  if (duration > 0) {
    loop = static_cast<int>(std::floor(elapsed / duration));
    local = elapsed - loop * duration;
  } else if (elapsed > 0 && !infinite()) {
    loop = loops;
  }
  const bool atEnd = !infinite() && loop >= loops;
  if (atEnd) {
    loop = loops - 1;
    local = duration;
  }
  showAt(backwardLoop(loop) ? duration - local : local);
  completedLoops_ = atEnd ? loops : loop;
  loopTime_ = local;
  fresh_ = local == 0 && !atEnd;
  complete_ = atEnd;
}

void TweenCore::finish() {
  if (killed_ || complete_) return;
  begin();
  if (killed_) return;
  if (targetLost()) return killSilently();
  // An endless tween ends with its current loop. Two yoyo loops end on a backward one, so time 0
  // is shown.
  const int lastLoop = infinite() ? completedLoops_ : loops - 1;
  showAt(backwardLoop(lastLoop) ? 0 : duration);
  if (killed_) return;
  completedLoops_ = lastLoop + 1;
  loopTime_ = duration;
  fire(onUpdate);
  if (!killed_) markComplete();
}

void TweenCore::markComplete() {
  // Set before the callback, so calling complete() from onComplete does nothing.
  complete_ = true;
  fire(onComplete);
  if (autoKill && !parent_) kill(false);
}

void TweenCore::reopen() {
  if (!complete_ || killed_) return;
  complete_ = false;
  // loopTime_ stays at the old end, so only the added part plays.
  completedLoops_ = std::max(0, loops - 1);
}

void TweenCore::kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_) {
    finish();
    // Auto-kill inside finish() has already run onKill, which must not run twice.
    if (killed_) return;
  }
  killed_ = true;
  onKilled(false);
  // Called directly because fire() refuses once killed_ is set.
  if (onKill) onKill();
}

void TweenCore::killSilently() {
  if (killed_) return;
  killed_ = true;
  onKilled(true);
}

void TweenCore::adopt(SequenceCore* sequence) { parent_ = sequence; }

}  // namespace rr::detail
