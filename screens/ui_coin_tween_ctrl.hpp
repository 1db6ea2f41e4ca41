// The flying coins "UI_CoinTween": the coin pictures scatter from a start point, then fly to an end
// point; the screen removes itself when the last coin has arrived.
#pragma once
#include <functional>

#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

class UI_CoinTween_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::GameObject> CoinRoot;
  rr::Vector2 coinEndPoint{0, 0};
  int childCount = 0;
  // Coins that have finished the current phase.
  int curIndex = 0;
  MyTool::TweenList allTweens;

  static constexpr float kScatter = 200;
  static constexpr float kMinSeconds = 0.5f;
  static constexpr float kMaxSeconds = 1.0f;

  // Payers run it once more on the controller ShowUIView returns (bind again, count from zero).
  void awake() override;
  void onDisable() override;

  // Points are local to CoinRoot. `oneComplete` (optional) runs once when every coin has scattered,
  // right after the flight has started; `onComplete` once when the last coin has arrived.
  void coinTweenStart(rr::Vector2 startPos, rr::Vector2 endPos, std::function<void()> onComplete,
                      std::function<void()> oneComplete = {});
  void coinRun(rr::Vector2 endPos, std::function<void()> onComplete);
};
