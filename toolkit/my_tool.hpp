// MyTool: the game's static helpers for delays, tween lists, pointer-down triggers and rounding.
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/ui/event_trigger.hpp"

class MyTool {
 public:
  // The tweens a screen or component started and stops when it is disabled.
  using TweenList = std::vector<rr::Tween>;

  // Runs `delayToDo` (when given) once after `delayTime` seconds of scaled game time. The delay is a
  // tween, so it stands still at time scale 0 and is cancelled, without running the action, when it is
  // killed (ClearTweenList on `tweenList`, or stopping every tween). Added to `tweenList` when given.
  static rr::Tween DelayToDo(std::function<void()> delayToDo, float delayTime,
                             TweenList* tweenList = nullptr);

  // Stops every live tween of the list without completing it (no completion callbacks), in list order,
  // then empties the list. Nothing happens without a list.
  static void ClearTweenList(TweenList* tweens);

  // Replaces every entry of the trigger by one pointer-down entry calling `onPointDown` (when given).
  // Throws rr::NullReference without a trigger.
  static void EventTrigger_AddEvent_PointDown(rr::EventTrigger* eventTrigger,
                                              std::function<void(rr::PointerEventData&)> onPointDown);

  // `val` rounded to `xiaoShuWeiShu` decimals the way fixed-point formatting of a float does it: to its
  // seven significant digits, then at the last kept decimal with midpoints away from zero. Values that
  // are not finite come back unchanged; a negative or over-99 count throws std::invalid_argument.
  static float GetFloatSubXiaoShu(float val, int xiaoShuWeiShu);
};
