// MyTool's tween shortcuts: moves, rotations and scales with loops and ease, timed callbacks, value
// and colour tweens, the panel open/close animations and the camera shake. Each adds the tweens it
// starts to the caller's list when one is given.
#pragma once
#include <functional>

#include "engine/core/transform.hpp"
#include "engine/tween/tween.hpp"
#include "toolkit/tween_list.hpp"

class MyToolTweens {
 public:
  using Action = std::function<void()>;

  // To a world or local position, a local x or y, or a local scale, over `time` seconds with the loop
  // count and kind and the ease given; `onComplete` (when given) runs at the end. A null transform
  // throws rr::NullReference.
  static rr::Tween TweenWorldMove(rr::Transform* trans, const rr::Vector3& target, float time, int loops = 1,
                                  rr::LoopType loopType = rr::LoopType::Restart,
                                  rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                  MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenLocalMove(rr::Transform* trans, const rr::Vector3& target, float time, int loops = 1,
                                  rr::LoopType loopType = rr::LoopType::Restart,
                                  rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                  MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenLocalMoveX(rr::Transform* trans, float targetX, float time, int loops = 1,
                                   rr::LoopType loopType = rr::LoopType::Restart,
                                   rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                   MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenLocalMoveY(rr::Transform* trans, float targetY, float time, int loops = 1,
                                   rr::LoopType loopType = rr::LoopType::Restart,
                                   rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                   MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenLocalScale(rr::Transform* trans, const rr::Vector3& target, float time, int loops = 1,
                                   rr::LoopType loopType = rr::LoopType::Restart,
                                   rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                   MyToolTweenList* tweenList = nullptr);
  // To local or world Euler angles (degrees), each axis the short way.
  static rr::Tween TweenLocalRota(rr::Transform* trans, const rr::Vector3& targetAngles, float time,
                                  int loops = 1, rr::LoopType loopType = rr::LoopType::Restart,
                                  rr::Ease ease = rr::Ease::Linear, MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenWorldRota(rr::Transform* trans, const rr::Vector3& targetAngles, float time,
                                  int loops = 1, rr::LoopType loopType = rr::LoopType::Restart,
                                  rr::Ease ease = rr::Ease::Linear, MyToolTweenList* tweenList = nullptr);
  // A move and a rotation together (both added to the list); `onComplete` runs when the move ends.
  // Returns the move.
  static rr::Tween TweenWalkMove_World(rr::Transform* trans, const rr::Vector3& targetPos,
                                       const rr::Vector3& targetAngles, float time,
                                       rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                       MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenWalkMove_Local(rr::Transform* trans, const rr::Vector3& targetPos,
                                       const rr::Vector3& targetAngles, float time,
                                       rr::Ease ease = rr::Ease::Linear, Action onComplete = {},
                                       MyToolTweenList* tweenList = nullptr);

  // Like DelayToDo, on unscaled time: it runs while the time scale is 0.
  static rr::Tween DelayToDo_igNoreTimeScale(Action delayToDo, float delayTime,
                                             MyToolTweenList* tweenList = nullptr);
  // `onUpdate` at every physics step (of scaled or unscaled time) or every frame for `time` seconds,
  // then `onComplete`. There are no physics steps while the time scale is 0.
  static rr::Tween TweenFixedUpdate(float time, Action onUpdate, Action onComplete = {},
                                    MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenFixedUpdate_ignoreTimeScale(float time, Action onUpdate, Action onComplete = {},
                                                    MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenUpdate(float time, Action onUpdate, Action onComplete = {},
                               MyToolTweenList* tweenList = nullptr);

  // A value from `start` to `end` over `time` seconds on a straight line, each step reported to
  // `onUpdate` and `onFinish` run at the end.
  static rr::Tween TweenIntNum(int start, int end, float time, std::function<void(int)> onUpdate,
                               Action onFinish = {}, MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenFloatNum(float start, float end, float time, std::function<void(float)> onUpdate,
                                 Action onFinish = {}, MyToolTweenList* tweenList = nullptr);
  static rr::Tween TweenVector3(const rr::Vector3& start, const rr::Vector3& end, float time,
                                std::function<void(const rr::Vector3&)> onUpdate, Action onFinish = {},
                                MyToolTweenList* tweenList = nullptr);
  // A colour from `startColor` to `endColor`, each step reported to `onUpdate`.
  static rr::Tween TweenColor(float tweenTime, const rr::Color& startColor, const rr::Color& endColor,
                              std::function<void(const rr::Color&)> onUpdate,
                              MyToolTweenList* tweenList = nullptr);

  // Runs `action` when the tween starts and at the end of each of its loops (replacing the tween's
  // own start and loop-end callbacks).
  static void SetActionOnTweenEachStart(rr::Tween& tween, Action action);

  // Shows the panel and grows it from half size to full in 0.4 s (back-out ease).
  static rr::Tween PlayUITweenAni_OnOpen_scale(rr::Transform* uiPanel, MyToolTweenList* tweenList = nullptr);
  // Shrinks the panel to half size in 0.2 s (linear), then hides it.
  static rr::Tween PlayUITweenAni_OnClose_scale(rr::Transform* uiPanel, MyToolTweenList* tweenList = nullptr);

  // How hard and how long ShakeCamera shakes for a level.
  struct ShakeStrength {
    float strength;
    float seconds;
  };
  static ShakeStrength ShakeForLevel(int shakeLevel);
  // Shakes the camera's local position around where it is, on the physics step, for the strength and
  // time of `shakeLevel` (1 light to 3 hard; other levels 0.5 for 1.5 s), then puts it back and calls
  // `shakeOverCb`.
  static rr::Tween ShakeCamera(rr::Transform* camera, int shakeLevel, Action shakeOverCb = {},
                               MyToolTweenList* tweenList = nullptr);
};
