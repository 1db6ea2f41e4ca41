// The pop-up that explains how to enter the game from the host's sidebar, with the game's icon and name,
// and offers either today's reward or the way to the sidebar.
#pragma once
#include "engine/core/fields.hpp"
#include "sdk/panels/daily_reward_panel.hpp"

namespace OrvoAdComponent {

// On the panel template's root; one live panel (OrvoUtils::_sideBarPanel).
class SidebarPanel : public DailyRewardPanel {
 public:
  rr::Ref<rr::Button> BtnJump;
  rr::Ref<rr::GameObject> tiktokObj;  // "tiktok" under "Panel": the TikTok guide
  rr::Ref<rr::GameObject>
      douyinObj;  // "douyin" under "Panel": the Douyin guide, with "guide/icon" and "guide/name"

  static constexpr const char* templateParts[] = {
      "Panel", "Mask", "Panel/tiktok", "Panel/douyin", "Panel/douyin/guide/icon", "Panel/douyin/guide/name"};

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<SidebarPanel>& f);

 private:
  void showGameInGuide();
};

}  // namespace OrvoAdComponent
