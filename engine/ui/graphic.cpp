// Graphic: colour, tint, registration with the canvas system, rect hit test.
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr {

// Mixes a graphic's colour with its tint and keeps the canvas system informed: being enabled or
// disabled adds or removes the graphic there, and switching its raycast target flag makes the
// system rebuild its target list.
Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Canvas* Graphic::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

bool Graphic::raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->containsScreenPoint(screenPoint);
}

void Graphic::setRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  // Without a game object there is no system to tell yet; add() in onEnable marks the targets as
  // changed anyway.
  if (gameObject()) CanvasSystem::of(*gameObject()).noteTargetChange();
}

void Graphic::onEnable() { CanvasSystem::of(*gameObject()).add(this); }
void Graphic::onDisable() { CanvasSystem::of(*gameObject()).remove(this); }

void Graphic::describeFields(FieldList<Graphic>& f) {
  f.add("color", &Graphic::color_).add("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace rr
