// The settings screen "UI_Set": music, sound-effect and vibration switches, saved and applied at once.
// While it is open the menu's template ads move to its own slots.
#pragma once
#include "engine/core/ref.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class Button;
}

class UI_Set_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::Button> Btn_music;
  rr::Ref<rr::Button> Btn_sound;
  rr::Ref<rr::Button> Btn_haptic;
  rr::Ref<rr::Button> Btn_close;
  bool isMusic = true;
  bool isSound = true;
  bool isShake = true;

  static constexpr const char* kSwitchOn = "UGUI/UI_Images/UI_Set/SwitchOn";
  static constexpr const char* kSwitchOff = "UGUI/UI_Images/UI_Set/SwitchOff";
  // Local x of the knob: right when on, left when off.
  static constexpr float kKnobTravel = 70;

  void ResetText() override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Takes the saved switches, shows them, and writes the record.
  void updateProperty();
  void updateBtnState(rr::Button* button, bool on);
  void showAD();

  void On_Btn_music_click();
  void On_Btn_sound_click();
  void On_Btn_haptic_click();
  void On_Btn_close_click();
};
