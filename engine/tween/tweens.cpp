/*
 * Starts shakes, sequences and other tweens by handing a shared core to the current engine's
 * TweenSystem and returning a handle to that same core. Bulk kills and queries go straight to that
 * system.
 */
#include "engine/tween/tweens.hpp"

#include <cmath>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {

Tween detail::startTween(TweenCorePtr core, float duration) {
  // The isfinite test is needed because NaN < 0 is false; NaN, infinity and -2 all become 0.
  if (!std::isfinite(duration) || duration < 0) {
    log::warn(format("tween duration {} is not a number of seconds >= 0; using 0", duration));
    duration = 0;
  }
  core->duration = duration;
  // Registration must come before the move below, which leaves core empty.
  tween::system().add(core);
  return Tween(std::move(core));
}

namespace tween {

TweenSystem& system() { return Engine::current().system<TweenSystem>(); }

Tween shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
            const ShakeOptions& options) {
  auto path = rr::detail::makeShakePath(duration, options, system().random());
  auto core = std::make_shared<rr::detail::ShakeTween>(std::move(getter), std::move(setter), std::move(path));
  core->snapping = options.snapping;
  return rr::detail::startTween(std::move(core), duration);
}

Sequence sequence() {
  auto core = std::make_shared<rr::detail::SequenceCore>();
  system().add(core);
  return Sequence(std::move(core));
}

int killAll(bool complete) { return system().killAll(complete); }

int kill(const Object* target, bool complete) { return system().kill(target, complete); }

bool isTweening(const Object* target) { return system().isTweening(target); }

}  // namespace tween
}  // namespace rr
