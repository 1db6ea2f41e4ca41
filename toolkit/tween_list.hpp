// The tween list a caller owns and hands to the toolkit's tween starters.
#pragma once
#include <vector>

#include "engine/tween/tween.hpp"

// The tweens a screen or component started and stops when it is disabled.
using MyToolTweenList = std::vector<rr::Tween>;

// Adds `tween` to `tweenList` when a list is given, and hands the tween back.
inline rr::Tween addToTweenList(rr::Tween tween, MyToolTweenList* tweenList) {
  if (tweenList && tween) tweenList->push_back(tween);
  return tween;
}
