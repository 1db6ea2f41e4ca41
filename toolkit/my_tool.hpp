// MyTool: the game's static helpers. The members the game calls (delays, tween lists, the pointer-down
// trigger, rounding) are here; the others come from the helper classes it gathers, one per job.
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/ui/event_trigger.hpp"
#include "toolkit/my_tool_arrays.hpp"
#include "toolkit/my_tool_audio.hpp"
#include "toolkit/my_tool_hierarchy.hpp"
#include "toolkit/my_tool_materials.hpp"
#include "toolkit/my_tool_numbers.hpp"
#include "toolkit/my_tool_paths.hpp"
#include "toolkit/my_tool_physics.hpp"
#include "toolkit/my_tool_screen.hpp"
#include "toolkit/my_tool_tweens.hpp"
#include "toolkit/my_tool_ui.hpp"
#include "toolkit/tween_list.hpp"

class MyTool : public MyToolNumbers,
               public MyToolArrays,
               public MyToolHierarchy,
               public MyToolScreen,
               public MyToolTweens,
               public MyToolPaths,
               public MyToolPhysics,
               public MyToolUi,
               public MyToolAudio,
               public MyToolMaterials {
 public:
  using TweenList = MyToolTweenList;
  using Action = std::function<void()>;  // the helper classes each name it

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
