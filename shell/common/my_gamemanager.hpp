// Build-time switches of the game, and the rewarded-video failure tip.
#pragma once
#include "engine/core/component.hpp"

namespace rr {
class GameObject;
}

enum class Language { Chinese = 0, Englise = 1 };

enum class DebugTestPlatUtil {
  Android = 0,
  oppoMiniGame = 1,
  vivoMiniGame = 2,
  weChatMiniGame = 3,
  douYinMiniGame = 4,
  Win64 = 5,
  KuaiShou = 6
};

// The switches with their build values: putting them back is `switches = {}`.
struct MyGamemanagerSwitches {
  Language language = Language::Chinese;
  // Deletes every key of the preference store at boot, before anything is loaded.
  bool isClearGameData = false;
  // When not -1, the saved key count is forced to this value at every start.
  int isTestSetKey = -1;
  bool isOpenTestCode = false;
};

class MyGamemanager : public rr::Component {
 public:
  static inline MyGamemanagerSwitches switches;
  static inline Language& language = switches.language;
  static inline bool& isClearGameData = switches.isClearGameData;
  static inline int& isTestSetKey = switches.isTestSetKey;
  static inline bool& isOpenTestCode = switches.isOpenTestCode;
  // Every switch back to its build value (tests).
  static void ResetSwitches() { switches = {}; }

  // The text of the tip shown when a rewarded video ends without a reward.
  static const char* VedioRewardFailText() {
    return language == Language::Chinese ? "视频广告奖励失败" : "VedioRewardFail";
  }
  // The text tip a screen shows below `parent` (the screen canvas when null) when a rewarded video
  // ended without its reward. Only the screens call it, and it is defined with the tip screen it
  // opens (screens/ui_tips_ctrl.cpp): the switches above are read by layers below the screens.
  static void ShowVedioRewardFailTip(rr::GameObject* parent);
};
