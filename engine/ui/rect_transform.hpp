// The UI node's transform: anchors, pivot, anchored position and size delta laid out in the parent's rect.
#pragma once
#include <array>

#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"

namespace rr {

// Layout rule: the node's rect is the parent's rect cut at the anchors, grown by `sizeDelta`; the pivot
// sits `anchoredPosition` away from the anchor reference point (the point of the anchor area at the
// pivot's fraction). A parent that is no rect counts as a zero-size rect at its origin. Changing a
// rect moves and resizes its rect children at once, so every rect is always current.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform();

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vector2 v);
  void setAnchorMax(Vector2 v);
  void setAnchors(Vector2 min, Vector2 max);
  void setPivot(Vector2 v);
  void setAnchoredPosition(Vector2 v);
  void setSizeDelta(Vector2 v);
  // Corner offsets of the rect from the anchor corners (lower left and upper right).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);
  // Makes the rect exactly `size` wide (or high) whatever the anchors.
  void setSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in this node's own space, relative to its pivot.
  Rect rect() const {
    ensurePlaced();
    return rect_;
  }
  Vector2 size() const { return rect().size(); }
  // Corners in world space: lower left, upper left, upper right, lower right. For a screen-space
  // canvas world space is screen pixels (origin lower left).
  std::array<Vector3, 4> worldCorners() const;
  // The bounding box of the world corners in x and y: the node's final rect on screen.
  Rect screenRect() const;
  // Where a screen point, looked at straight along +z, meets this node's plane, in the node's own
  // space. False when the node is seen edge-on.
  bool screenPointToLocal(Vector2 screenPoint, Vector2& local) const;
  bool containsScreenPoint(Vector2 screenPoint) const;

  // Re-places this node and its rect descendants from their layout values.
  void refreshLayout();
  // A root canvas owns its rect (it covers the screen): the layout setters above then change nothing.
  bool drivenByCanvas() const { return driven_; }

 protected:
  void onTransformChanged() override;
  void onParentChanged() override;

 private:
  Rect parentRect() const;
  Vector2 anchorReference() const;
  void computeRect();
  // Moves the pivot to where the layout puts it; when the rect changed from `before`, the children too.
  void place(const Rect& before);
  void placeSelf();
  void placeChildren();
  void ensurePlaced() const;
  friend class Canvas;
  void drive(bool driven) { driven_ = driven; }
  void setDrivenLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                       Vector2 sizeDelta);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};  // kept current: every change that moves it re-places the children
  Vector2 placedLocal_{0, 0};      // the local x, y the layout last wrote
  const Transform* placedParent_ = nullptr;
  bool placing_ = false;
  bool driven_ = false;
};

}  // namespace rr
