// Tweens of positions, scales, rotations and image colours that one manager records and stops.
#pragma once
#include <functional>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "shell/framework/singleton.hpp"

namespace rr {
class Graphic;
class Transform;
}  // namespace rr

class MotionMgr : public StageSingleton<MotionMgr> {
 public:
  // Every tween this manager started.
  std::vector<rr::Tween> allTweens;

  using Action = std::function<void()>;

  // To a world position, local position, local scale or rotation (Euler degrees) over `duration`
  // seconds; `onComplete`, when given, runs once the tween completes.
  rr::Tween DoMove(rr::Transform* target, const rr::Vector3& position, float duration,
                   Action onComplete = {});
  rr::Tween DoLocalMove(rr::Transform* target, const rr::Vector3& position, float duration,
                        Action onComplete = {});
  rr::Tween DoScale(rr::Transform* target, const rr::Vector3& scale, float duration, Action onComplete = {});
  rr::Tween DoRotate(rr::Transform* target, const rr::Vector3& degrees, float duration,
                     Action onComplete = {});
  // Turns `target` by `degrees` about `axis` through `center`, running `onStep` after each step.
  rr::Tween DoRotateAround(rr::Transform* target, const rr::Vector3& center, const rr::Vector3& axis,
                           float degrees, float duration, Action onStep = {});
  // An image's transparency, or its whole colour.
  rr::Tween DoFade(rr::Graphic* image, float alpha, float duration);
  rr::Tween DoColor(rr::Graphic* image, const rr::Color& color, float duration);

  // Kills the recorded tweens, then every running tween.
  void KillAllTween();
  // Disabling the manager kills the recorded tweens.
  void onDisable() override;

 private:
  rr::Tween record(rr::Tween tween, Action onComplete);
  void killRecorded();
};
