// What the playing scene asks of screens it cannot name: the play and the screens sit side by
// side above the shell, so the screens fill these in when their types are registered. Unset, they do
// nothing (a run of the play without the screens).
#pragma once
#include <functional>

class UI_ctrl;

struct PlayScreens {
  // Gives a tip UIMgr has just opened its kind (a value of UI_Tips_Ctrl::TipsEnum).
  static inline std::function<void(UI_ctrl& tip, int kind)> setTipKind;
  // Hides the in-game screen's banner.
  static inline std::function<void()> hideGameBanner;
  // Pays a won level's base reward as the win screen does when its reward is taken without a video.
  static inline std::function<void()> payWinReward;
};
