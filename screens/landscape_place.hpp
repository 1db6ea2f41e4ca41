// Moves a node to a place of its own in a landscape window, where the template's portrait place would
// fall on something the window shows elsewhere (the menu's start hint on the ball): the node takes the
// given anchor and offset while the screen is wider than high, and its template's place otherwise.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"

class LandscapePlace : public rr::Component {
 public:
  rr::Vector2 anchor{0.5f, 0.5f};  // a point of the parent, 0..1 on each axis
  rr::Vector2 position{0, 0};      // units from that point

  void onEnable() override;
  void lateUpdate() override;

  static void describeFields(rr::FieldList<LandscapePlace>& f) {
    f.add("anchor", &LandscapePlace::anchor).add("position", &LandscapePlace::position);
  }

 private:
  void apply();
  bool gathered_ = false;
  rr::Vector2 baseMin_{0, 0}, baseMax_{0, 0}, basePosition_{0, 0};
};
