// Keeps a pop-up within the thumb's reach on any screen: the pop-up's block (the screen root's children
// anchored at its centre) sits as low as the space at the bottom (a bottom banner's) allows, and is
// shrunk when the band between the kept spaces is lower than the block (landscape windows, where the
// HUD's rows stay visible above a pop-up). Edge and corner widgets and stretched overlays stay put, and
// so does a block part that code moves or scales itself. The block is made of its shown parts, or of all
// of them with `holdHidden`.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"

namespace rr {
class RectTransform;
}

class ThumbReach : public rr::Component {
 public:
  float keepTop = 0;       // canvas units kept clear at the top (the HUD's rows, a coin counter)
  float keepBottom = 250;  // canvas units kept clear at the bottom (a bottom banner)
  // The same in a landscape window, where a bottom banner is lower and the corner widgets stand beside a
  // centred block instead of above it; below 0 they are `keepBottom` and `keepTop`.
  float keepBottomLandscape = -1;
  float keepTopLandscape = -1;
  // Hidden parts count in the block too, so that it stays put while its buttons show and hide (the win,
  // chest and wheel screens show theirs after a count-up or a spin).
  bool holdHidden = false;

  void onEnable() override;
  void lateUpdate() override;

  // The scale and the vertical move for a block spanning `low`..`high` (centre-anchored units) on a
  // screen `height` units high.
  struct Placement {
    float scale = 1;
    float shift = 0;
  };
  static Placement placementFor(float low, float high, float height, float keepTop, float keepBottom);

  static void describeFields(rr::FieldList<ThumbReach>& f) {
    f.add("keepTop", &ThumbReach::keepTop)
        .add("keepBottom", &ThumbReach::keepBottom)
        .add("keepBottomLandscape", &ThumbReach::keepBottomLandscape)
        .add("keepTopLandscape", &ThumbReach::keepTopLandscape)
        .add("holdHidden", &ThumbReach::holdHidden);
  }

 private:
  struct Item {
    rr::Ref<rr::RectTransform> rect;
    rr::Vector2 base{0, 0};  // the template's place
    rr::Vector3 baseScale{1, 1, 1};
    rr::Vector2 placed{0, 0};  // where this component put it last
    rr::Vector3 placedScale{1, 1, 1};
    bool released = false;  // placed by code instead
  };
  void apply();
  std::vector<Item> items_;
  bool gathered_ = false;
};
