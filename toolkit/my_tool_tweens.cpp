// MyTool's tween shortcuts.
#include "toolkit/my_tool_tweens.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "toolkit/required.hpp"

using rr::Tween;

namespace {

// The loop, ease and completion settings every shortcut shares.
Tween shaped(Tween tween, int loops, rr::LoopType loopType, rr::Ease ease, MyToolTweens::Action onComplete,
             MyToolTweenList* tweenList) {
  // Loops and ease are set before the tween is handed to the list, so the list and the caller both
  // receive it fully configured.
  tween.setLoops(loops, loopType).setEase(ease);
  // An empty callback is not attached at all, since calling an empty std::function throws
  // std::bad_function_call.
  if (onComplete) tween.onComplete(std::move(onComplete));
  return addToTweenList(tween, tweenList);
}

// A tween that only measures time, calling `onUpdate` at each of its steps.
Tween timed(float time, rr::UpdateType update, bool ignoreTimeScale, MyToolTweens::Action onUpdate,
            MyToolTweens::Action onComplete, MyToolTweenList* tweenList) {
  // The value running from 0 to 1 is thrown away by the empty setter; the tween exists for its
  // duration and its callbacks.
  Tween t = rr::tween::value<float>(0, 1, time, [](const float&) {});
  // `update` picks the clock step that drives the tween, and `ignoreTimeScale` decides whether a
  // time scale of 0 stops it. The four timed shortcuts differ mainly in these two arguments.
  t.setEase(rr::Ease::Linear).setUpdate(update, ignoreTimeScale);
  if (onUpdate) t.onUpdate(std::move(onUpdate));
  if (onComplete) t.onComplete(std::move(onComplete));
  return addToTweenList(t, tweenList);
}

// Callers name T explicitly, so the start, the end and the value reported are of one type, while F
// is deduced from the callback passed in.
template <class T, class F>
Tween linearValue(T start, T end, float time, F onUpdate, MyToolTweens::Action onFinish,
                  MyToolTweenList* tweenList) {
  // The callback is moved into the setter and lives as long as the setter does. The emptiness
  // check sits inside, so a caller may pass no `onUpdate` and still use `onFinish`.
  Tween t = rr::tween::value<T>(start, end, time, [onUpdate = std::move(onUpdate)](const T& v) {
    if (onUpdate) onUpdate(v);
  });
  t.setEase(rr::Ease::Linear);
  if (onFinish) t.onComplete(std::move(onFinish));
  return addToTweenList(t, tweenList);
}

}  // namespace

// The null check runs while the arguments are being built, so a missing transform throws before a
// tween is created or listed. The other single-transform shortcuts below work the same way, each
// passing its own name for the error.
Tween MyToolTweens::TweenWorldMove(rr::Transform* trans, const rr::Vector3& target, float time, int loops,
                                   rr::LoopType loopType, rr::Ease ease, Action onComplete,
                                   MyToolTweenList* tweenList) {
  return shaped(rr::tween::move(required(trans, "TweenWorldMove", "transform"), target, time), loops,
                loopType, ease, std::move(onComplete), tweenList);
}

// The target is read in the parent's space, so it stays meaningful when the parent itself moves.
Tween MyToolTweens::TweenLocalMove(rr::Transform* trans, const rr::Vector3& target, float time, int loops,
                                   rr::LoopType loopType, rr::Ease ease, Action onComplete,
                                   MyToolTweenList* tweenList) {
  return shaped(rr::tween::moveLocal(required(trans, "TweenLocalMove", "transform"), target, time), loops,
                loopType, ease, std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenLocalMoveX(rr::Transform* trans, float targetX, float time, int loops,
                                    rr::LoopType loopType, rr::Ease ease, Action onComplete,
                                    MyToolTweenList* tweenList) {
  // Only the x target is given here; a caller who needs a full position uses TweenLocalMove.
  return shaped(rr::tween::moveLocalX(required(trans, "TweenLocalMoveX", "transform"), targetX, time), loops,
                loopType, ease, std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenLocalMoveY(rr::Transform* trans, float targetY, float time, int loops,
                                    rr::LoopType loopType, rr::Ease ease, Action onComplete,
                                    MyToolTweenList* tweenList) {
  return shaped(rr::tween::moveLocalY(required(trans, "TweenLocalMoveY", "transform"), targetY, time), loops,
                loopType, ease, std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenLocalScale(rr::Transform* trans, const rr::Vector3& target, float time, int loops,
                                    rr::LoopType loopType, rr::Ease ease, Action onComplete,
                                    MyToolTweenList* tweenList) {
  // The target is a full vector, so the axes can end at different scales, unlike the panel
  // animations below, which scale by one number.
  return shaped(rr::tween::scaleLocal(required(trans, "TweenLocalScale", "transform"), target, time), loops,
                loopType, ease, std::move(onComplete), tweenList);
}

// There is no completion parameter: the empty braces in the call make `shaped` skip that step. A
// caller who needs one can set it on the returned tween.
Tween MyToolTweens::TweenLocalRota(rr::Transform* trans, const rr::Vector3& targetAngles, float time,
                                   int loops, rr::LoopType loopType, rr::Ease ease,
                                   MyToolTweenList* tweenList) {
  return shaped(rr::tween::rotateLocal(required(trans, "TweenLocalRota", "transform"), targetAngles, time),
                loops, loopType, ease, {}, tweenList);
}

Tween MyToolTweens::TweenWorldRota(rr::Transform* trans, const rr::Vector3& targetAngles, float time,
                                   int loops, rr::LoopType loopType, rr::Ease ease,
                                   MyToolTweenList* tweenList) {
  return shaped(rr::tween::rotate(required(trans, "TweenWorldRota", "transform"), targetAngles, time), loops,
                loopType, ease, {}, tweenList);
}

namespace {

// The walk: a move and a rotation of the same time and ease, in world or in parent space.
Tween walk(rr::Transform* trans, const rr::Vector3& targetPos, const rr::Vector3& targetAngles, float time,
           rr::Ease ease, MyToolTweens::Action onComplete, MyToolTweenList* tweenList, bool local) {
  // The check is made once up front, under the name of the public method that was called, because
  // `trans` is used for two tweens below.
  required(trans, local ? "TweenWalkMove_Local" : "TweenWalkMove_World", "transform");
  // The rotation is started first and its handle is not returned. With a list it can be reached
  // there; without one the caller holds only the move, so stopping that handle does not address
  // the rotation.
  shaped(local ? rr::tween::rotateLocal(trans, targetAngles, time)
               : rr::tween::rotate(trans, targetAngles, time),
         1, rr::LoopType::Restart, ease, {}, tweenList);
  // Only the move carries `onComplete`, so the callback runs once for the pair. Both tweens get
  // the same time, ease and single loop, which keeps them in step.
  return shaped(
      local ? rr::tween::moveLocal(trans, targetPos, time) : rr::tween::move(trans, targetPos, time), 1,
      rr::LoopType::Restart, ease, std::move(onComplete), tweenList);
}

}  // namespace

Tween MyToolTweens::TweenWalkMove_World(rr::Transform* trans, const rr::Vector3& targetPos,
                                        const rr::Vector3& targetAngles, float time, rr::Ease ease,
                                        Action onComplete, MyToolTweenList* tweenList) {
  return walk(trans, targetPos, targetAngles, time, ease, std::move(onComplete), tweenList, false);
}

Tween MyToolTweens::TweenWalkMove_Local(rr::Transform* trans, const rr::Vector3& targetPos,
                                        const rr::Vector3& targetAngles, float time, rr::Ease ease,
                                        Action onComplete, MyToolTweenList* tweenList) {
  return walk(trans, targetPos, targetAngles, time, ease, std::move(onComplete), tweenList, true);
}

Tween MyToolTweens::DelayToDo_igNoreTimeScale(Action delayToDo, float delayTime, MyToolTweenList* tweenList) {
  // The delay is a timed tween without a step callback, and the action is its completion. It
  // therefore goes into the caller's list like other tweens.
  return timed(delayTime, rr::UpdateType::Normal, true, {}, std::move(delayToDo), tweenList);
}

Tween MyToolTweens::TweenFixedUpdate(float time, Action onUpdate, Action onComplete,
                                     MyToolTweenList* tweenList) {
  // Fixed selects the physics step and false keeps scaled time, so the duration stretches when the
  // game is slowed.
  return timed(time, rr::UpdateType::Fixed, false, std::move(onUpdate), std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenFixedUpdate_ignoreTimeScale(float time, Action onUpdate, Action onComplete,
                                                     MyToolTweenList* tweenList) {
  return timed(time, rr::UpdateType::Fixed, true, std::move(onUpdate), std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenUpdate(float time, Action onUpdate, Action onComplete, MyToolTweenList* tweenList) {
  // This differs from TweenFixedUpdate only in the Normal update type, which ties the callback to
  // frames.
  return timed(time, rr::UpdateType::Normal, false, std::move(onUpdate), std::move(onComplete), tweenList);
}

Tween MyToolTweens::TweenIntNum(int start, int end, float time, std::function<void(int)> onUpdate,
                                Action onFinish, MyToolTweenList* tweenList) {
  // With T as int the callback receives whole numbers, so neighbouring steps can report the same
  // value when the range is small for the time.
  return linearValue<int>(start, end, time, std::move(onUpdate), std::move(onFinish), tweenList);
}

Tween MyToolTweens::TweenFloatNum(float start, float end, float time, std::function<void(float)> onUpdate,
                                  Action onFinish, MyToolTweenList* tweenList) {
  return linearValue<float>(start, end, time, std::move(onUpdate), std::move(onFinish), tweenList);
}

Tween MyToolTweens::TweenVector3(const rr::Vector3& start, const rr::Vector3& end, float time,
                                 std::function<void(const rr::Vector3&)> onUpdate, Action onFinish,
                                 MyToolTweenList* tweenList) {
  return linearValue<rr::Vector3>(start, end, time, std::move(onUpdate), std::move(onFinish), tweenList);
}

Tween MyToolTweens::TweenColor(float tweenTime, const rr::Color& startColor, const rr::Color& endColor,
                               std::function<void(const rr::Color&)> onUpdate, MyToolTweenList* tweenList) {
  // Colours have no finish callback; the empty braces leave the tween's completion unset.
  return linearValue<rr::Color>(startColor, endColor, tweenTime, std::move(onUpdate), {}, tweenList);
}

void MyToolTweens::SetActionOnTweenEachStart(Tween& tween, Action action) {
  // The first call copies `action` and the second moves it. The order matters, because a
  // moved-from function could no longer be registered as the start callback. A tween of 3 loops
  // runs the action 4 times: once at the start and once per loop end.
  tween.onStart(action);
  tween.onStepComplete(std::move(action));
}

Tween MyToolTweens::PlayUITweenAni_OnOpen_scale(rr::Transform* uiPanel, MyToolTweenList* tweenList) {
  required(uiPanel, "PlayUITweenAni_OnOpen_scale", "panel");
  // The object is activated and set to half size before the tween is created, so the animation
  // starts from 0.5 whatever scale the panel had before.
  uiPanel->gameObject()->setActive(true);
  uiPanel->setLocalScale({0.5f, 0.5f, 0.5f});
  // The back-out ease goes a little beyond full size before settling at 1.
  return addToTweenList(rr::tween::scaleLocal(uiPanel, 1, 0.4f).setEase(rr::Ease::OutBack), tweenList);
}

Tween MyToolTweens::PlayUITweenAni_OnClose_scale(rr::Transform* uiPanel, MyToolTweenList* tweenList) {
  required(uiPanel, "PlayUITweenAni_OnClose_scale", "panel");
  // The completion keeps a Ref and asks it for the object when the tween ends, since the panel may
  // have been destroyed during the 0.2 s.
  rr::Ref<rr::GameObject> panel(uiPanel->gameObject());
  // No start scale is set, so the shrinking begins from the panel's current size. The panel is
  // left at 0.5, the size the opening animation starts from.
  Tween t = rr::tween::scaleLocal(uiPanel, 0.5f, 0.2f).setEase(rr::Ease::Linear);
  t.onComplete([panel] {
    if (rr::GameObject* p = panel.get()) p->setActive(false);
  });
  return addToTweenList(t, tweenList);
}

MyToolTweens::ShakeStrength MyToolTweens::ShakeForLevel(int shakeLevel) {
  switch (shakeLevel) {
    case 1:
      return {0.1f, 0.3f};
    case 2:
      return {0.25f, 0.5f};
    case 3:
      return {0.4f, 0.8f};
    default:
      // Everything outside 1 to 3 lands here, including 0 and negative levels, and gets a stronger
      // and longer shake than level 3.
      return {0.5f, 1.5f};
  }
}

Tween MyToolTweens::ShakeCamera(rr::Transform* camera, int shakeLevel, Action shakeOverCb,
                                MyToolTweenList* tweenList) {
  required(camera, "ShakeCamera", "camera");
  const ShakeStrength s = ShakeForLevel(shakeLevel);
  // The rest position is taken before the shake tween exists, so it holds no shake offset from
  // this call.
  const rr::Vector3 start = camera->localPosition();
  rr::ShakeOptions options;
  // The same strength is used on all three axes, so the camera also shakes in depth.
  options.strength = {s.strength, s.strength, s.strength};
  Tween t = rr::tween::shakePosition(camera, s.seconds, options);
  t.setUpdate(rr::UpdateType::Fixed);
  t.onComplete([camera, start, cb = std::move(shakeOverCb)] {
    // The position is restored before the callback, so `shakeOverCb` sees the camera at rest.
    // Whatever else moved the camera during the shake is overwritten here with the position from
    // the start of the call.
    camera->setLocalPosition(start);
    if (cb) cb();
  });
  return addToTweenList(t, tweenList);
}
