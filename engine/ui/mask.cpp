// Mask fields (clipping itself is applied by the canvas system's hit test and draw list).
#include "engine/ui/mask.hpp"

#include "engine/ui/canvas_system.hpp"

namespace rr {

// Hits below the mask are clipped from now on, or no longer.
void Mask::onEnable() { CanvasSystem::of(*gameObject()).noteRayChange(); }
void Mask::onDisable() { CanvasSystem::of(*gameObject()).noteRayChange(); }

void Mask::describeFields(FieldList<Mask>& f) { f.add("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace rr
