// Loading bar.
#include "screens/ui_loading_ctrl.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/ui_image.hpp"

void UI_Loading_Ctrl::awake() {
  UI_ctrl::awake();
  SliderBar = viewObject("Slider/SliderBar")->getComponent<rr::UiImage>();
  // Empty from the first frame drawn, whatever the template's fill.
  if (rr::UiImage* bar = SliderBar.get()) bar->setFillAmount(loadSchedule);
}

void UI_Loading_Ctrl::update() {
  if (loadSchedule >= 1 || isOver) return;
  loadSchedule += 0.5f * rr::Time::deltaTime();
  if (rr::UiImage* bar = SliderBar.get()) bar->setFillAmount(loadSchedule);
  if (loadSchedule >= 1) isOver = true;
}
