// A handle to a running tween: settings, callbacks and control. Safe to keep and use after the tween
// finished or was killed (it then does nothing and reports inactive).
#pragma once
#include <functional>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_types.hpp"

namespace rr {

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings. Timing and shape take effect only before the tween starts (after its delay).
  Tween& setEase(Ease ease);
  Tween& setEase(Ease ease, float overshootOrAmplitude);
  Tween& setEase(Ease ease, float amplitude, float period);
  // `loops` < 0 loops forever; 0 counts as 1.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& setDelay(float seconds);
  // The end value is taken as an offset from the start value.
  Tween& setRelative(bool relative = true);
  // Values are rounded to whole numbers.
  Tween& setSnapping(bool snapping = true);
  // Advances on unscaled time (keeps running while the time scale is 0).
  Tween& setIgnoreTimeScale(bool ignore = true);
  Tween& setUpdate(UpdateType type, bool ignoreTimeScale = false);
  // With false the tween stays alive after it completes (a sequence can then take more).
  Tween& setAutoKill(bool autoKill);
  // Ties the tween to an object: it stops silently once the object is destroyed, and
  // tween::kill(object) stops it. Shortcuts on transforms set this themselves.
  Tween& setTarget(Object* target);

  // Callbacks. Completion runs once; a tween killed without completing runs neither onComplete nor
  // onStepComplete, but onKill runs whenever a tween is killed (a destroyed target kills silently).
  Tween& onStart(std::function<void()> callback);
  Tween& onUpdate(std::function<void()> callback);
  Tween& onStepComplete(std::function<void()> callback);  // at the end of each loop
  Tween& onComplete(std::function<void()> callback);
  Tween& onKill(std::function<void()> callback);

  // Control.
  void kill(bool complete = false);
  // Jumps to the end and completes (the end of the current loop for endless loops).
  void complete();
  void pause();
  void play();
  void togglePause();

  // Not killed yet (a completed tween with auto-kill off stays active).
  bool isActive() const;
  // Active, not paused and not complete.
  bool isPlaying() const;
  bool isComplete() const;
  int completedLoops() const;
  // Seconds of one loop, or of all loops (infinity for endless ones).
  float duration(bool includeLoops = true) const;
  // Seconds played, loops included, delay excluded.
  float elapsed() const;
  const Object* target() const;

  // Whether the handle refers to a tween at all (live or not).
  explicit operator bool() const { return core_ != nullptr; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  // The tween, when it can still be changed.
  detail::TweenCore* live() const;

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace rr
