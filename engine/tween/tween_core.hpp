// The state machine behind every tween and sequence: timing, loops, callbacks and kill rules.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_types.hpp"

namespace rr::detail {

class SequenceCore;

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings (changed through the Tween handle).
  double duration = 0;  // one loop, in seconds
  double delay = 0;
  int loops = 1;  // negative: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseParams easeParams = defaultEaseParams(kDefaultEase);
  UpdateType updateType = UpdateType::Normal;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  bool snapping = false;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // The object the tween animates: it stops silently once that object is destroyed, and
  // tween::kill(target) finds it by this.
  void setTarget(Object* target);
  const Object* target() const { return targetId_; }
  bool targetLost() const { return targetId_ && !target_.get(); }

  // State.
  bool started() const { return started_; }
  bool killed() const { return killed_; }
  bool complete() const { return complete_; }
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  int completedLoops() const { return completedLoops_; }
  bool infinite() const { return loops < 0; }
  // Seconds of the body played so far, loops included (the delay excluded).
  double elapsed() const;
  double fullDuration() const;  // infinity for endless loops
  SequenceCore* parent() const { return parent_; }

  // One frame of a top-level tween: delay, start-up, then play.
  void step(double dt);
  // Takes the start values (at the first play, after the delay) and reports the start.
  void begin();
  // Plays forward by `dt` seconds of the body, with loops and callbacks.
  void playBy(double dt);
  // Puts the tween at `elapsed` seconds of its body without any callback (rewinds, jumps).
  void seekElapsed(double elapsed);
  // Jumps to the end and runs the completion callbacks (once).
  void finish();
  // Stops for good. With `complete`, jumps to the end first and runs the completion callbacks.
  void kill(bool complete);
  // Stops for good without any callback: the target is gone, so nothing may touch it.
  void killSilently();
  // Becomes part of `sequence`, which drives it from now on.
  void adopt(SequenceCore* sequence);

 protected:
  virtual void startup() = 0;
  // Plays the current loop from `from` to `to` seconds (loop-local, before yoyo mirroring).
  // `fresh` is true when nothing of this loop has played yet.
  virtual void playSpan(double from, double to, bool fresh, bool backward) = 0;
  // Shows the loop at `time` seconds (already mirrored for yoyo) without callbacks.
  virtual void showAt(double time) = 0;
  virtual void onKilled(bool silently) { (void)silently; }

  // Eased progress at `time` seconds of one loop.
  float easedAt(double time) const;
  // Re-opens a completed tween whose body grew (a kept-alive sequence that got more to play).
  void reopen();

 private:
  void markComplete();
  void fire(const std::function<void()>& callback);
  bool backwardLoop(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

  Ref<Object> target_;
  const Object* targetId_ = nullptr;
  SequenceCore* parent_ = nullptr;
  double delayElapsed_ = 0;
  double loopTime_ = 0;  // seconds into the current loop
  int completedLoops_ = 0;
  bool started_ = false;
  bool fresh_ = true;
  bool paused_ = false;
  bool killed_ = false;
  bool complete_ = false;
};

using TweenCorePtr = std::shared_ptr<TweenCore>;

}  // namespace rr::detail
