// What the screens load by name must be in the data folder.
#include "screens/screens_data_checks.hpp"

#include <string>

#include "engine/assets/data_checks.hpp"
#include "engine/log/format.hpp"
#include "screens/ball_icon.hpp"
#include "screens/key_icons.hpp"
#include "screens/ui_open_box_ctrl.hpp"
#include "screens/ui_set_ctrl.hpp"
#include "screens/ui_shop_ctrl.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

// The screens the game opens by name whatever ships (UI_OpenBox and UI_Turntable open only when
// shipped, and no flow opens UI_BigBox).
constexpr const char* kOpenedScreens[] = {"UI_Loading", "UI_Main",     "UI_Game",      "UI_Pause",
                                          "UI_GameWin", "UI_GameLose", "UI_CoinTween", "UI_Tips",
                                          "UI_AddCoin", "UI_Shop",     "UI_Set",       "UI_SkinTrial"};

// Sprites the screens load by a fixed path.
constexpr const char* kNamedImages[] = {kNoResetIcon,
                                        kKeyIconOn,
                                        kKeyIconOff,
                                        kSmallKeyIconOn,
                                        kSmallKeyIconOff,
                                        UI_OpenBox_Ctrl::kBoxOpen,
                                        UI_Set_Ctrl::kSwitchOn,
                                        UI_Set_Ctrl::kSwitchOff,
                                        UI_Shop_Ctrl::kSelectOn,
                                        UI_Shop_Ctrl::kSelectOff};

void checkScreenTemplates(rr::DataCheckReport& r) {
  for (const char* screen : kOpenedScreens) r.requiredTemplate(std::string(UIMgr::kPrefabFolder) + screen);
}

void checkNamedImages(rr::DataCheckReport& r) {
  for (const char* path : kNamedImages) r.sprite(path, "images the screens name");
}

// Each ball row's icon. A ball table that cannot be read is reported by the table's own check.
void checkBallIcons(rr::DataCheckReport& r) {
  BallRows rows;
  try {
    rows = ReadBallConfig();
  } catch (const std::exception&) {
    return;
  }
  for (const auto& row : rows)
    if (rr::Resources::isSafePath(row->name))
      r.sprite(BallIconPath(row->name),
               rr::format("Excels/balls.csv, id {}, name \"{}\"", row->id, row->name));
}

}  // namespace

void registerScreensDataChecks() {
  auto& checks = rr::DataCheckRegistry::instance();
  checks.add("screens.templates", checkScreenTemplates);
  checks.add("screens.images", checkNamedImages);
  checks.add("screens.ball-icons", checkBallIcons);
}
