// MyTool's UI helpers: turning and placing UI nodes, touch tests, pointer triggers, sprites by
// texture, and the developer's pause key.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/event_trigger.hpp"

class MyToolUi {
 public:
  // Turns a UI node about Z so that its up axis points at `targetWorldPos`.
  static void SetUIObjLookAt(rr::GameObject* uiObj, const rr::Vector3& targetWorldPos);
  // Puts a node of a screen-space canvas over where the main camera shows `modelObj`. Throws
  // rr::NullReference without either object or without a main camera.
  static void UIObjFollowModelObj(rr::GameObject* uiObj, const rr::GameObject* modelObj);

  // The in-game buttons isTouchGameUIBtn tests for.
  static constexpr std::array<std::string_view, 1> kGameUIBtnNames = {"Btn_pause"};
  // Whether the screen point (pixels from the lower left) is over one of the in-game buttons, over a
  // UI node of that name, or over any UI node of the "UI" layer. A hit on a node's child counts for
  // the node.
  static bool isTouchGameUIBtn(rr::Vector2 screenPoint);
  static bool isTouchTargetUI(rr::Vector2 screenPoint, std::string_view targetName);
  static bool isTouchTargetAnyUI(rr::Vector2 screenPoint);

  // Replaces every entry of the trigger by a pointer-down entry calling `onPointDown` and a pointer-up
  // entry calling `onPointUp` (each when given). Throws rr::NullReference without a trigger.
  static void EventTrigger_AddEvents_PointDownAndUp(rr::EventTrigger* eventTrigger,
                                                    std::function<void(rr::PointerEventData&)> onPointDown,
                                                    std::function<void(rr::PointerEventData&)> onPointUp);

  // The sprites at `resourcePath` (one picture, or every picture of a folder, by file name) that use
  // `texture`.
  static std::vector<std::shared_ptr<rr::Sprite>> GetAllSprites(const std::shared_ptr<rr::Texture>& texture,
                                                                std::string_view resourcePath);

  // Called each frame in a test scene: key D stops the game's time, or lets it run again.
  static void QuickPauseGameTest();
};
