#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <exception>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

#include "engine/tween/sequence.hpp"

namespace rr {
namespace {

// Top-level tweens are the ones the system drives; nested ones belong to their sequence.
bool live(const detail::TweenCore& t) { return !t.killed() && !t.parent(); }

}  // namespace

void TweenSystem::onUpdate() {
  const TimeState& time = engine_.time();
  advance(UpdateType::Normal, time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::onFixedStep(float dt) {
  const double scale = engine_.time().timeScale;
  advance(UpdateType::Fixed, dt, scale > 0 ? dt / scale : dt);
}

void TweenSystem::advance(UpdateType type, double scaledDelta, double unscaledDelta) {
  advancing_ = true;
  // By index and raw pointer: tweens added meanwhile wait for the next frame, and nothing leaves the
  // list until the pass is over, so every pointer stays owned.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->updateType != type || !live(*t)) continue;
    try {
      t->step(t->ignoreTimeScale ? unscaledDelta : scaledDelta);
    } catch (const std::exception& e) {
      // A failing callback or setter stops its own tween only; the others still advance this frame.
      log::error(format("tween stopped: its callback or setter failed: {}", e.what()));
      t->killSilently();
    }
  }
  advancing_ = false;
  std::erase_if(tweens_, [](const detail::TweenCorePtr& t) { return !live(*t); });
}

void TweenSystem::add(detail::TweenCorePtr tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

std::vector<detail::TweenCorePtr> TweenSystem::snapshot() const {
  std::vector<detail::TweenCorePtr> alive;
  alive.reserve(tweens_.size());
  for (const auto& t : tweens_)
    if (live(*t)) alive.push_back(t);
  return alive;
}

int TweenSystem::killAll(bool complete) {
  int count = 0;
  for (const auto& t : snapshot()) {
    if (!live(*t)) continue;
    t->kill(complete);
    ++count;
  }
  if (!advancing_) std::erase_if(tweens_, [](const detail::TweenCorePtr& t) { return !live(*t); });
  return count;
}

int TweenSystem::kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  for (const auto& t : snapshot()) {
    if (!live(*t)) continue;
    if (t->target() == target) {
      t->kill(complete);
      ++count;
    } else if (auto* sequence = dynamic_cast<detail::SequenceCore*>(t.get())) {
      count += sequence->killNested(target, complete);
    }
  }
  return count;
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const detail::TweenCorePtr& t) { return live(*t); }));
}

bool TweenSystem::isTweening(const Object* target) const {
  return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const detail::TweenCorePtr& t) {
           return live(*t) && !t->paused() && !t->complete() && t->target() == target;
         });
}

}  // namespace rr
