// Location components for scene nodes: an ad shows while the node is enabled.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace OrvoAdComponent {

// A banner at `pos` while enabled; disabling hides whatever banner shows.
class bannerad : public rr::Component {
 public:
  int pos = 0;
  void onEnable() override;
  void onDisable() override;
  static void describeFields(rr::FieldList<bannerad>& f) { f.add("pos", &bannerad::pos); }
};

// An interstitial at `pos` each time the node is enabled.
class insterad : public rr::Component {
 public:
  int pos = 0;
  void onEnable() override;
  static void describeFields(rr::FieldList<insterad>& f) { f.add("pos", &insterad::pos); }
};

}  // namespace OrvoAdComponent
