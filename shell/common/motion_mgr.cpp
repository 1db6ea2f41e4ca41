// Recorded tweens.
#include "shell/common/motion_mgr.hpp"

#include <memory>

#include "engine/core/transform.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_tweens.hpp"

// Starts engine tweens and remembers them so that they can be stopped together. The Do helpers
// pass their tween through this method, which attaches the completion callback and stores the
// handle in allTweens, where it stays until killRecorded empties the list. An empty tween is not
// stored, and its callback is dropped without being called. Disabling the component stops the
// recorded tweens only.
rr::Tween MotionMgr::record(rr::Tween tween, Action onComplete) {
  if (tween && onComplete) tween.onComplete(std::move(onComplete));
  if (tween) allTweens.push_back(tween);
  return tween;
}

rr::Tween MotionMgr::DoMove(rr::Transform* target, const rr::Vector3& position, float duration,
                            Action onComplete) {
  return record(rr::tween::move(target, position, duration), std::move(onComplete));
}

rr::Tween MotionMgr::DoLocalMove(rr::Transform* target, const rr::Vector3& position, float duration,
                                 Action onComplete) {
  return record(rr::tween::moveLocal(target, position, duration), std::move(onComplete));
}

rr::Tween MotionMgr::DoScale(rr::Transform* target, const rr::Vector3& scale, float duration,
                             Action onComplete) {
  return record(rr::tween::scaleLocal(target, scale, duration), std::move(onComplete));
}

rr::Tween MotionMgr::DoRotate(rr::Transform* target, const rr::Vector3& degrees, float duration,
                              Action onComplete) {
  return record(rr::tween::rotate(target, degrees, duration), std::move(onComplete));
}

rr::Tween MotionMgr::DoRotateAround(rr::Transform* target, const rr::Vector3& center, const rr::Vector3& axis,
                                    float degrees, float duration, Action onStep) {
  if (!target) {
    rr::log::error("MotionMgr.DoRotateAround: the target is null");
    return {};
  }
  // Each step turns by the angle gained since the last one, so the path stays on the circle.
  auto turned = std::make_shared<float>(0.0f);
  // The target may be destroyed while the tween runs; a step that finds it gone does nothing and
  // skips onStep too.
  rr::Ref<rr::Transform> ref = target;
  rr::Vector3 unitAxis = rr::math::normalized(axis);
  rr::Tween t = rr::tween::value<float>(
      0.0f, degrees, duration, [ref, center, unitAxis, turned, onStep = std::move(onStep)](const float& a) {
        rr::Transform* tr = ref.get();
        if (!tr) return;
        // For tween values 30 and then 90, the steps turn by 30 and 60, which add up to 90.
        rr::Quaternion step = rr::math::angleAxis(a - *turned, unitAxis);
        *turned = a;
        // The offset from the centre is turned, then the rotation by the same step, so the object
        // keeps the same side towards the centre.
        tr->setPosition(center + step * (tr->position() - center));
        tr->setRotation(step * tr->rotation());
        if (onStep) onStep();
      });
  // The value tween was made without an object, so it is tied to the target here.
  t.setTarget(target);
  return record(t, {});
}

rr::Tween MotionMgr::DoFade(rr::Graphic* image, float alpha, float duration) {
  return record(rr::tween::fade(image, alpha, duration), {});
}

rr::Tween MotionMgr::DoColor(rr::Graphic* image, const rr::Color& color, float duration) {
  return record(rr::tween::color(image, color, duration), {});
}

void MotionMgr::killRecorded() {
  for (rr::Tween& t : allTweens) t.kill();
  allTweens.clear();
}

// Reaches further than killRecorded: killAll also stops tweens that were started without this
// class.
void MotionMgr::KillAllTween() {
  killRecorded();
  rr::tween::killAll();
}

void MotionMgr::onDisable() { killRecorded(); }
