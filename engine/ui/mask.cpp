// Mask fields (clipping itself is applied by the canvas system's hit test and draw list).
#include "engine/ui/mask.hpp"

namespace rr {

void Mask::describeFields(FieldList<Mask>& f) { f.add("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace rr
