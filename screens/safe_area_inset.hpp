// Keeps a corner or edge widget clear of the notch, the rounded corners and the system bars: it moves
// the node inward by the screen's safe-area insets along the edges its anchors hold it to (a top-left
// widget by the left and top insets), from the place its template gives it.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"

namespace rr {
class Canvas;
class RectTransform;
}  // namespace rr

class SafeAreaInset : public rr::Component {
 public:
  void onEnable() override;
  void lateUpdate() override;

  // The move in canvas units for anchors at `anchor` (0 left/bottom, 1 right/top, else none), insets
  // in pixels and a canvas scale factor.
  static rr::Vector2 offsetFor(rr::Vector2 anchor, const rr::InputState::Insets& insets, float scale);

  static void describeFields(rr::FieldList<SafeAreaInset>&) {}

 private:
  void apply();
  // The root canvas above the node, looked up again only once the node or an ancestor moved or was
  // re-parented (each bumps the node's change count): the walk up is the costly part of a frame.
  rr::Canvas* rootCanvas();
  rr::RectTransform* rect_ = nullptr;
  rr::Ref<rr::Canvas> canvas_;
  bool canvasLooked_ = false, canvasFound_ = false;
  unsigned long long canvasChange_ = 0;
  // What the last apply saw: the node's pose count, the canvas's scale, the insets and the anchors.
  struct Seen {
    unsigned long long change = 0;
    float scale = 1;
    rr::InputState::Insets insets;
    rr::Vector2 anchorMin{0, 0}, anchorMax{0, 0};
    bool operator==(const Seen&) const = default;
  };
  Seen seen_;
  bool placed_ = false;
  rr::Vector2 base_{0, 0};  // the anchored position before any inset
  rr::Vector2 applied_{0, 0};
};
