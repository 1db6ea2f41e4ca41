// The feed tip.
#include "shell/boot/myscripts.hpp"

#include "engine/input/input.hpp"
#include "sdk/orvo_utils.hpp"

using OrvoAdComponent::OrvoUtils;

// Shows the tip at start if the feed scene is above 0 and firstenter is still unset, then hides it
// on the first press.
void Myscripts::start() {
  if (firstenter || OrvoUtils::getFeedGameScene() <= 0) return;
  firstenter = true;
  if (rr::GameObject* t = tips.get()) t->setActive(true);
  hasTouched = false;
}

void Myscripts::update() {
  rr::GameObject* t = tips.get();
  if (!t || !t->activeSelf() || hasTouched) return;
  // A finger counts only in the frame its touch begins, so one already held down doesn't dismiss
  // the tip.
  bool pressed = rr::Input::getMouseButtonDown(0) ||
                 (rr::Input::touchCount() > 0 && rr::Input::getTouch(0).phase == rr::TouchPhase::Began);
  if (!pressed) return;
  hasTouched = true;
  t->setActive(false);
}

void Myscripts::describeFields(rr::FieldList<Myscripts>& f) {
  f.add("tips", &Myscripts::tips).add("hasTouched", &Myscripts::hasTouched);
}
