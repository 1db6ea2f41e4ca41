// MyTool helpers.
#include "toolkit/my_tool.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/text/number_text.hpp"
#include "engine/tween/tweens.hpp"

// Delays actions through tweens, empties tween lists, sets a trigger's press listener and rounds
// floats in decimal. DelayToDo makes a tween whose value stays 0, so only its duration and
// completion matter, and stores a handle in the caller's list when one is given. ClearTweenList
// later kills what is still active there, which drops the pending actions.
rr::Tween MyTool::DelayToDo(std::function<void()> delayToDo, float delayTime, TweenList* tweenList) {
  rr::Tween delay = rr::tween::value<int>(0, 0, delayTime, [](const int&) {});
  if (delayToDo) delay.onComplete(std::move(delayToDo));
  if (tweenList) tweenList->push_back(delay);
  return delay;
}

void MyTool::ClearTweenList(TweenList* tweens) {
  if (!tweens) return;
  for (rr::Tween& t : *tweens)
    if (t && t.isActive()) t.kill(false);
  tweens->clear();
}

void MyTool::EventTrigger_AddEvent_PointDown(rr::EventTrigger* eventTrigger,
                                             std::function<void(rr::PointerEventData&)> onPointDown) {
  if (!eventTrigger) throw rr::NullReference("EventTrigger_AddEvent_PointDown: no event trigger given");
  // Removes entries of every event type, so listeners for other events must be added after this
  // call.
  eventTrigger->triggers.clear();
  rr::EventTrigger::Entry entry;
  entry.eventID = rr::UiEventType::PointerDown;
  if (onPointDown) entry.callback.addListener(std::move(onPointDown));
  eventTrigger->triggers.push_back(std::move(entry));
}

float MyTool::GetFloatSubXiaoShu(float val, int xiaoShuWeiShu) {
  if (xiaoShuWeiShu < 0 || xiaoShuWeiShu > 99)
    throw std::invalid_argument("GetFloatSubXiaoShu: " + std::to_string(xiaoShuWeiShu) +
                                " decimals is outside 0..99");
  if (!std::isfinite(val)) return val;
  const int n = xiaoShuWeiShu;
  // A float is first written with its seven significant digits: "d.dddddde±x".
  char sci[32];
  std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(std::fabs(val)));
  std::string digits{sci[0]};
  digits.append(sci + 2, 6);
  // Our own "%.6e" text: seven digits, then a signed whole exponent.
  int exponent = rr::text::parseInt32(sci + 9).value_or(0);
  // Digit k stands for 10^(exponent - k); keep those down to 10^-n and round at the next one.
  int kept = exponent + n + 1;
  long long mantissa = 0;
  int power = 0;  // value = mantissa * 10^power
  if (kept >= 7) {
    mantissa = rr::text::parseInt64(digits).value();
    power = exponent - 6;
  } else {
    power = -n;
    if (kept > 0)
      mantissa =
          rr::text::parseInt64(std::string_view(digits).substr(0, static_cast<std::size_t>(kept))).value();
    if (kept >= 0 && digits[static_cast<std::size_t>(kept)] >= '5') ++mantissa;  // away from zero
  }
  std::string text = std::to_string(mantissa);
  if (power >= 0) {
    text.append(static_cast<std::size_t>(power), '0');
  } else {
    auto frac = static_cast<std::size_t>(-power);
    if (text.size() <= frac) text.insert(0, frac - text.size() + 1, '0');
    text.insert(text.size() - frac, ".");
  }
  // Below the smallest float the digits stand for 0.
  float out = rr::text::parseFloat(text).value_or(0.0f);
  return std::signbit(val) ? -out : out;
}
