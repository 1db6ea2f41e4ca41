// The pop-up that explains the desktop shortcut and offers either "add the shortcut" or today's reward.
#pragma once
#include "engine/core/fields.hpp"
#include "sdk/panels/daily_reward_panel.hpp"

namespace OrvoAdComponent {

// On the panel template's root; one live panel (OrvoUtils::_desktopPanel).
class DesktopPanel : public DailyRewardPanel {
 public:
  rr::Ref<rr::Button> BtnAdd;
  rr::Ref<rr::GameObject> enObj;  // "en" under "Panel": the English texts
  rr::Ref<rr::GameObject> zhObj;  // "zh" under "Panel": the Chinese texts

  static constexpr const char* templateParts[] = {"Panel", "Mask", "Panel/en", "Panel/zh"};

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<DesktopPanel>& f);

 private:
  void initPanel();
};

}  // namespace OrvoAdComponent
