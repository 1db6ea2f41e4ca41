// Screen controller classes.
#include "screens/register_screens_types.hpp"

#include "engine/core/component_registry.hpp"
#include "screens/clear_of_bottom_banner.hpp"
#include "screens/landscape_place.hpp"
#include "screens/localized_picture.hpp"
#include "screens/safe_area_inset.hpp"
#include "screens/screens_data_checks.hpp"
#include "screens/thumb_reach.hpp"
#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_big_box_ctrl.hpp"
#include "screens/ui_coin_tween_ctrl.hpp"
#include "screens/ui_game_ctrl.hpp"
#include "screens/ui_game_lose_ctrl.hpp"
#include "screens/ui_game_win_ctrl.hpp"
#include "screens/ui_loading_ctrl.hpp"
#include "screens/ui_main_ctrl.hpp"
#include "screens/ui_open_box_ctrl.hpp"
#include "screens/ui_pause_ctrl.hpp"
#include "screens/ui_set_ctrl.hpp"
#include "screens/ui_shop_ctrl.hpp"
#include "screens/ui_skin_trial_ctrl.hpp"
#include "screens/ui_tips_ctrl.hpp"
#include "screens/ui_turntable_ctrl.hpp"
#include "shell/ui/play_screens.hpp"

// Works in three steps: the data checks, the component names, then the PlayScreens hooks, through
// which a caller reaches these controllers without including their headers.
void registerScreensTypes() {
  registerScreensDataChecks();
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<UI_Loading_Ctrl>("UI_Loading_Ctrl");
  registry.add<UI_Main_Ctrl>("UI_Main_Ctrl");
  registry.add<UI_Game_Ctrl>("UI_Game_Ctrl");
  registry.add<UI_Pause_Ctrl>("UI_Pause_Ctrl");
  registry.add<UI_GameWin_Ctrl>("UI_GameWin_Ctrl");
  registry.add<UI_GameLose_Ctrl>("UI_GameLose_Ctrl");
  registry.add<UI_Tips_Ctrl>("UI_Tips_Ctrl");
  registry.add<UI_CoinTween_Ctrl>("UI_CoinTween_Ctrl");
  registry.add<UI_AddCoin_Ctrl>("UI_AddCoin_Ctrl");
  registry.add<UI_Set_Ctrl>("UI_Set_Ctrl");
  registry.add<UI_Shop_Ctrl>("UI_Shop_Ctrl");
  registry.add<UI_SkinTrial_Ctrl>("UI_SkinTrial_Ctrl");
  // Not a screen controller but a component for a single node, registered by the same route.
  registry.add<LocalizedPicture>("LocalizedPicture");
  registry.add<UI_OpenBox_Ctrl>("UI_OpenBox_Ctrl");
  registry.add<UI_Turntable_Ctrl>("UI_Turntable_Ctrl");
  registry.add<UI_BigBox_Ctrl>("UI_BigBox_Ctrl");
  registry.add<SafeAreaInset>("SafeAreaInset");
  registry.add<ClearOfBottomBanner>("ClearOfBottomBanner");
  registry.add<ThumbReach>("ThumbReach");
  registry.add<LandscapePlace>("LandscapePlace");

  // The hook receives the base type, so the cast picks out tips screens and leaves a screen of
  // another class untouched. The number goes straight into the enum, so the caller must pass that
  // of a TipsEnum value.
  PlayScreens::setTipKind = [](UI_ctrl& tip, int kind) {
    if (auto* tips = dynamic_cast<UI_Tips_Ctrl*>(&tip))
      tips->curType = static_cast<UI_Tips_Ctrl::TipsEnum>(kind);
  };
  // A static call from a lambda that captures nothing, so the hook holds no pointer to a screen
  // that may have closed.
  PlayScreens::hideGameBanner = [] { UI_Game_Ctrl::HideAd(); };
  // PayNextLevel is called before PayCoins, which gets kBaseCoins with no multiplier applied here.
  PlayScreens::payWinReward = [] {
    UI_GameWin_Ctrl::PayNextLevel();
    UI_GameWin_Ctrl::PayCoins(UI_GameWin_Ctrl::kBaseCoins);
  };
}
