/*
 * Lets callers configure, control and query a tween through a handle that outlives it. Settings
 * and pausing go through live(), which is null for an empty handle or a killed tween, so such
 * calls change nothing, and the setters still return the handle for chaining. kill and complete go
 * to the core, which ignores them once killed. Copies of a handle share one core, so a change made
 * through one is seen through the others.
 */
#include "engine/tween/tween.hpp"

#include <cmath>
#include <utility>

#include "engine/tween/tween_core.hpp"

namespace rr {
namespace {

// Sets one setting of a tween that can still be changed.
template <class Field, class Value>
void assign(detail::TweenCore* core, Field detail::TweenCore::*field, Value&& value) {
  if (core) core->*field = std::forward<Value>(value);
}

}  // namespace

detail::TweenCore* Tween::live() const { return core_ && !core_->killed() ? core_.get() : nullptr; }

// Each shorter overload fills in one missing parameter from the new ease's defaults, so values
// given for an earlier ease do not linger.
Tween& Tween::setEase(Ease ease) { return setEase(ease, defaultEaseParams(ease).overshootOrAmplitude); }

Tween& Tween::setEase(Ease ease, float overshootOrAmplitude) {
  return setEase(ease, overshootOrAmplitude, defaultEaseParams(ease).period);
}

Tween& Tween::setEase(Ease ease, float amplitude, float period) {
  if (auto* c = live()) {
    c->ease = ease;
    c->easeParams = {amplitude, period};
  }
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  if (auto* c = live()) {
    // Zero must not reach the core, which takes `loops - 1` as the index of the last loop.
    c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // NaN, infinity and negative values all mean no delay; an infinite one would keep the body from
  // ever starting.
  if (auto* c = live()) c->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  assign(live(), &detail::TweenCore::relative, relative);
  return *this;
}

Tween& Tween::setSnapping(bool snapping) {
  assign(live(), &detail::TweenCore::snapping, snapping);
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  assign(live(), &detail::TweenCore::ignoreTimeScale, ignore);
  return *this;
}

Tween& Tween::setUpdate(UpdateType type, bool ignoreTimeScale) {
  if (auto* c = live()) {
    c->updateType = type;
    c->ignoreTimeScale = ignoreTimeScale;
  }
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  assign(live(), &detail::TweenCore::autoKill, autoKill);
  return *this;
}

Tween& Tween::setTarget(Object* target) {
  if (auto* c = live()) c->setTarget(target);
  return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
  assign(live(), &detail::TweenCore::onStart, std::move(callback));
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
  assign(live(), &detail::TweenCore::onUpdate, std::move(callback));
  return *this;
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
  assign(live(), &detail::TweenCore::onStepComplete, std::move(callback));
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  assign(live(), &detail::TweenCore::onComplete, std::move(callback));
  return *this;
}

Tween& Tween::onKill(std::function<void()> callback) {
  assign(live(), &detail::TweenCore::onKill, std::move(callback));
  return *this;
}

void Tween::kill(bool complete) {
  // Keep the tween alive while its callbacks run, even if they drop the last other handle.
  if (auto core = core_) core->kill(complete);
}

void Tween::complete() {
  // The local copy keeps the core alive if onComplete resets this handle.
  if (auto core = core_) core->finish();
}

void Tween::pause() {
  if (auto* c = live()) c->setPaused(true);
}

void Tween::play() {
  if (auto* c = live()) c->setPaused(false);
}

void Tween::togglePause() {
  if (auto* c = live()) c->setPaused(!c->paused());
}

bool Tween::isActive() const { return live() != nullptr; }

// A tween still waiting out its delay counts as playing.
bool Tween::isPlaying() const { return live() && !core_->paused() && !core_->complete(); }

// Stays true after auto-kill, because killing does not clear the completed state.
bool Tween::isComplete() const { return core_ && core_->complete(); }

int Tween::completedLoops() const { return core_ ? core_->completedLoops() : 0; }

float Tween::duration(bool includeLoops) const {
  if (!core_) return 0;
  // Three loops of 2 seconds report 6, or 2 without `includeLoops`.
  return static_cast<float>(includeLoops ? core_->fullDuration() : core_->duration);
}

float Tween::elapsed() const { return core_ ? static_cast<float>(core_->elapsed()) : 0; }

const Object* Tween::target() const { return core_ ? core_->target() : nullptr; }

}  // namespace rr
