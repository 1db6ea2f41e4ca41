// What the screens that pay coins share: the flight's end points, starting the flight, the count-up.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/math/math.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Text;
class Transform;
}  // namespace rr
class UI_CoinTween_Ctrl;

// The node's local x and y plus those of its parent: where payers start or end the coin flight.
rr::Vector2 CoinFlightPoint(const rr::Transform* node);

// Shows "UI_CoinTween", runs its creation step again and starts the flight.
UI_CoinTween_Ctrl* StartCoinFlight(rr::Vector2 from, rr::Vector2 to, std::function<void()> onComplete,
                                   std::function<void()> oneComplete);

// The count-up of a coin label while the coins fly: the label swells, shows
// floor(timeNum * amount + the saved coins) with timeNum raised by 0.2, shrinks back, and goes again
// while timeNum < 1. Five pulses, since 0.2 added five times in float is exactly 1. The tweens go into
// `tweens`; `timeNum` must outlive them (it is the screen's field). `suffix` follows the number ("/300").
// `countFrom` replaces the saved coins as the start when the payment was already added to them.
void CoinCountUp(rr::Text* label, float* timeNum, int amount, MyTool::TweenList* tweens,
                 const std::string& suffix = {}, std::optional<int> countFrom = std::nullopt);
