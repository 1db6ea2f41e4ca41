// Clips a node's descendants (drawing and pointer hits) to its rect.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace rr {

class Mask : public Component {
 public:
  // Whether the graphic on the mask's own node is drawn too (it is always used as the clip shape).
  bool showMaskGraphic = true;
  void onEnable() override;
  void onDisable() override;
  static void describeFields(FieldList<Mask>& f);
};

}  // namespace rr
