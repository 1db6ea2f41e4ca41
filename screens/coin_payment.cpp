// Coin flight and count-up shared by the paying screens.
#include "screens/coin_payment.hpp"

#include <cmath>
#include <string>

#include "engine/tween/tweens.hpp"
#include "engine/ui/text.hpp"
#include "screens/ui_coin_tween_ctrl.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

// Adds one parent level only and ignores the parent's scale and rotation: a node at (10, 5) under
// a parent at (100, -20) gives (110, -15). A node without a parent gives its own position.
rr::Vector2 CoinFlightPoint(const rr::Transform* node) {
  rr::Vector3 own = node->localPosition();
  rr::Vector3 parent = node->parent() ? node->parent()->localPosition() : rr::Vector3{0, 0, 0};
  return {own.x + parent.x, own.y + parent.y};
}

UI_CoinTween_Ctrl* StartCoinFlight(rr::Vector2 from, rr::Vector2 to, std::function<void()> onComplete,
                                   std::function<void()> oneComplete) {
  auto* coins = dynamic_cast<UI_CoinTween_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_CoinTween"));
  coins->awake();
  coins->coinTweenStart(from, to, std::move(onComplete), std::move(oneComplete));
  return coins;
}

void CoinCountUp(rr::Text* label, float* timeNum, int amount, MyTool::TweenList* tweens,
                 const std::string& suffix, std::optional<int> countFrom) {
  if (!label) return;
  rr::Transform* node = label->transform();
  rr::Tween swell = rr::tween::scaleLocal(node, rr::Vector3{1.1f, 1.1f, 0}, 0.1f);
  // Each pulse chains the next from its callbacks, which hold raw pointers, so the label and the
  // tween list must live as long as `timeNum` does.
  swell.onComplete([label, node, timeNum, amount, tweens, suffix, countFrom] {
    *timeNum += 0.2f;
    // The saved coins are read again at each pulse, so saving the payment during the count would
    // make the number jump unless `countFrom` is given. From 250 with an amount of 100 the label
    // shows 270, 290, 310, 330, 350.
    int base = countFrom.value_or(GameLocalMgr::Instance().Coin());
    float shown = *timeNum * static_cast<float>(amount) + static_cast<float>(base);
    label->setText(std::to_string(static_cast<long long>(std::floor(shown))) + suffix);
    rr::Tween shrink = rr::tween::scaleLocal(node, rr::Vector3{1, 1, 0}, 0.1f);
    shrink.onComplete([label, timeNum, amount, tweens, suffix, countFrom] {
      // `timeNum` has to start at 0: begun at 1, the count would make a single pulse and show 1.2
      // times the amount.
      if (*timeNum < 1) CoinCountUp(label, timeNum, amount, tweens, suffix, countFrom);
    });
    tweens->push_back(shrink);
  });
  tweens->push_back(swell);
}
