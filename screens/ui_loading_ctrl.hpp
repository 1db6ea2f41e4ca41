// The loading screen: a bar that fills in two seconds of game time, then reports that it is done.
#pragma once
#include "engine/core/ref.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class UiImage;
}

class UI_Loading_Ctrl : public UI_ctrl {
 public:
  rr::Ref<rr::UiImage> SliderBar;
  float loadSchedule = 0;
  bool isOver = false;

  void awake() override;
  void update() override;
};
