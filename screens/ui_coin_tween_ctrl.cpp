// Coin scatter and flight.
#include "screens/ui_coin_tween_ctrl.hpp"

#include <memory>
#include <random>

#include "engine/tween/tweens.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {
// One stream for the whole run, seeded the same every run, so headless runs repeat exactly.
std::mt19937& coinRandom() {
  static std::mt19937 random(20220329u);
  return random;
}
// Uniform in [from, to], both ends included.
float range(float from, float to) {
  // The standard distribution leaves out its upper bound, so the bound is raised to the next float
  // above `to`, which makes `to` itself reachable; `to + 1` just gives the direction.
  std::uniform_real_distribution<float> d(from, std::nextafter(to, to + 1));
  return d(coinRandom());
}
}  // namespace

void UI_CoinTween_Ctrl::awake() {
  UI_ctrl::awake();
  CoinRoot = viewObject("CoinRoot");
  // Both phases loop and count by this number, so awake must have run before coinTweenStart.
  childCount = CoinRoot->transform()->childCount();
  curIndex = 0;
}

void UI_CoinTween_Ctrl::onDisable() { MyTool::ClearTweenList(&allTweens); }

void UI_CoinTween_Ctrl::coinTweenStart(rr::Vector2 startPos, rr::Vector2 endPos,
                                       std::function<void()> onComplete, std::function<void()> oneComplete) {
  // Shared by the handlers of the coins, as whichever coin ends last has to make the call.
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  auto one = std::make_shared<std::function<void()>>(std::move(oneComplete));
  for (int i = 0; i < childCount; ++i) {
    rr::Transform* coin = CoinRoot->transform()->child(i);
    coin->setLocalPosition({startPos.x, startPos.y, 0});
    float dx = range(-kScatter, kScatter);
    float dy = range(-kScatter, kScatter);
    float seconds = range(kMinSeconds, kMaxSeconds);
    rr::Tween scatter = rr::tween::moveLocal(coin, {startPos.x + dx, startPos.y + dy, 0}, seconds);
    scatter.onComplete([this, endPos, done, one] {
      // Times are random, so the last coin is found by counting: with 10 coins the first nine
      // return here and the tenth starts the flight.
      if (++curIndex < childCount) return;
      // Reset before coinRun, which counts arrivals with the same counter.
      curIndex = 0;
      coinRun(endPos, *done);
      if (*one) (*one)();
    });
    allTweens.push_back(scatter);
  }
}

void UI_CoinTween_Ctrl::coinRun(rr::Vector2 endPos, std::function<void()> onComplete) {
  // Once per flight, not per coin.
  SoundMgr::Instance()->play_sound(SoundName::addCoin, false);
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  for (int i = 0; i < childCount; ++i) {
    rr::Transform* coin = CoinRoot->transform()->child(i);
    rr::Tween fly = rr::tween::moveLocal(coin, {endPos.x, endPos.y, 0}, range(kMinSeconds, kMaxSeconds));
    fly.onComplete([this, done] {
      if (++curIndex < childCount) return;
      // The caller's step runs while this view is still registered; the removal follows. The
      // counter stays at `childCount` until awake sets it back for another run.
      if (*done) (*done)();
      UIMgr::Instance()->RemoveUIView(gameObject()->name());
    });
    // Listed like the scatter tweens, so onDisable stops coins in mid-flight and their handlers do
    // not run on a closed screen.
    allTweens.push_back(fly);
  }
}
