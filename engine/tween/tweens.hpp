// Starting tweens: free values, transform shortcuts, shakes and sequences, and stopping them in bulk.
// Each call adds the tween to the current engine's TweenSystem; it starts in the frame's update phase.
//
//   allTweens.push_back(tween::moveLocalY(hand, 150, 1).setLoops(-1));
//   tween::to<float>([&] { return slider->value(); }, [&](float v) { slider->setValue(v); }, 0.5f, 0.5f)
//       .setTarget(slider);
//   Sequence s = tween::sequence();
//   s.append(tween::scaleLocal(button, 1.2f, 0.5f)).append(tween::scaleLocal(button, 1, 0.8f)).setLoops(-1);
#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/transform.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/shake.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/value_tween.hpp"

namespace rr::detail {
// Registers a new tween of `duration` seconds with the current engine.
Tween startTween(TweenCorePtr core, float duration);
}  // namespace rr::detail

namespace rr::tween {

// The current engine's tween system.
TweenSystem& system();

// A value read through `getter` when the tween starts and written through `setter` each step.
// Give it a target (setTarget) when the setter reaches into an object that may be destroyed.
template <rr::detail::Tweenable T>
Tween to(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
  return rr::detail::startTween(
      std::make_shared<rr::detail::ValueTween<T>>(std::move(getter), std::move(setter), std::move(end)),
      duration);
}

// A value from `from` to `end`, reported to `onValue` each step.
template <rr::detail::Tweenable T>
Tween value(T from, T end, float duration, std::type_identity_t<std::function<void(const T&)>> onValue) {
  auto core = std::make_shared<rr::detail::ValueTween<T>>(nullptr, std::move(onValue), std::move(end));
  core->setFrom(std::move(from));
  return rr::detail::startTween(std::move(core), duration);
}

// Transform shortcuts; the transform is the tween's target. A null transform logs an error and gives
// an empty handle.
Tween move(Transform* transform, const Vector3& end, float duration);  // world position
Tween moveLocal(Transform* transform, const Vector3& end, float duration);
Tween moveLocalX(Transform* transform, float end, float duration);  // the other axes stay free
Tween moveLocalY(Transform* transform, float end, float duration);
Tween moveLocalZ(Transform* transform, float end, float duration);
// To Euler angles in degrees (world or local space).
Tween rotate(Transform* transform, const Vector3& endDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween rotateLocal(Transform* transform, const Vector3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween scaleLocal(Transform* transform, const Vector3& end, float duration);
Tween scaleLocal(Transform* transform, float end, float duration);

// A shake of any vector value around the value it has when the shake starts.
Tween shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
            const ShakeOptions& options = {});
Tween shakePosition(Transform* transform, float duration, const ShakeOptions& options = {});  // local
Tween shakeRotation(Transform* transform, float duration,
                    const ShakeOptions& options = {});  // local, degrees

Sequence sequence();

// Every tween of the current engine; returns how many were killed.
int killAll(bool complete = false);
// The tweens whose target is `target`, nested ones included.
int kill(const Object* target, bool complete = false);
bool isTweening(const Object* target);

}  // namespace rr::tween
