// RectTransform layout: rect from anchors and size delta, pivot placement, propagation to children.
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace rr {

RectTransform::RectTransform() : Transform(true) {}

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

void RectTransform::computeRect() {
  Rect p = parentRect();
  Vector2 size = p.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (r == rect_) return;
  rect_ = r;
  // A resize need not move the pivot, so no pose change tells the hit tests kept from before.
  if (GameObject* go = gameObject()) go->scene().noteShapeChange();
}

Vector2 RectTransform::anchorReference() const {
  Rect p = parentRect();
  return p.min() + p.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::placeSelf() {
  computeRect();
  Vector2 want = anchorReference() + anchoredPosition_;
  placedParent_ = parent();
  Vector3 local = localPosition();
  placedLocal_ = want;
  if (local.x == want.x && local.y == want.y) return;
  placing_ = true;
  setLocalPosition({want.x, want.y, local.z});
  placing_ = false;
}

void RectTransform::placeChildren() {
  for (Transform* child : children())
    if (auto* r = dynamic_cast<RectTransform*>(child)) r->refreshLayout();
}

void RectTransform::place(const Rect& before) {
  placeSelf();
  if (rect_ != before) placeChildren();
}

void RectTransform::refreshLayout() {
  placeSelf();
  placeChildren();
}

// Objects made below a parent directly (not through setParent) get no hook; the first query fixes them.
void RectTransform::ensurePlaced() const {
  if (placedParent_ != parent()) const_cast<RectTransform*>(this)->refreshLayout();
}

void RectTransform::setAnchorMin(Vector2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  if (driven_) return;
  Rect before = rect();
  anchorMin_ = min;
  anchorMax_ = max;
  place(before);
}

void RectTransform::setPivot(Vector2 v) {
  if (driven_) return;
  Rect before = rect();
  pivot_ = v;
  place(before);
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  if (driven_) return;
  anchoredPosition_ = v;
  placeSelf();
}

void RectTransform::setSizeDelta(Vector2 v) {
  if (driven_) return;
  Rect before = rect();
  sizeDelta_ = v;
  place(before);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vector2 v) {
  if (driven_) return;
  Vector2 delta = v - offsetMin();
  Rect before = rect();
  sizeDelta_ -= delta;
  anchoredPosition_ += delta * (Vector2{1, 1} - pivot_);
  place(before);
}

void RectTransform::setOffsetMax(Vector2 v) {
  if (driven_) return;
  Vector2 delta = v - offsetMax();
  Rect before = rect();
  sizeDelta_ += delta;
  anchoredPosition_ += delta * pivot_;
  place(before);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 d = sizeDelta_;
  d[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  setSizeDelta(d);
}

void RectTransform::setDrivenLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                    Vector2 anchoredPosition, Vector2 sizeDelta) {
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ &&
      anchoredPosition == anchoredPosition_ && sizeDelta == sizeDelta_ && placedParent_ == parent())
    return;
  Rect before = rect();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  place(before);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  ensurePlaced();
  Rect r = rect();
  const Matrix4& m = localToWorldMatrix();
  return {math::transformPoint(m, {r.xMin(), r.yMin(), 0}), math::transformPoint(m, {r.xMin(), r.yMax(), 0}),
          math::transformPoint(m, {r.xMax(), r.yMax(), 0}), math::transformPoint(m, {r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
  auto c = worldCorners();
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2{p.x, p.y});
    hi = glm::max(hi, Vector2{p.x, p.y});
  }
  return Rect::minMax(lo, hi);
}

bool RectTransform::screenPointToLocal(Vector2 screenPoint, Vector2& local) const {
  ensurePlaced();
  // Solve origin + u * X + v * Y = point in x and y: the ray along z meets the node's plane there.
  const Matrix4& m = localToWorldMatrix();
  Vector2 x{m[0].x, m[0].y}, y{m[1].x, m[1].y}, d = screenPoint - Vector2{m[3].x, m[3].y};
  float det = x.x * y.y - x.y * y.x;
  if (std::abs(det) < 1e-12f) return false;
  local = {(d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det};
  return true;
}

bool RectTransform::containsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return screenPointToLocal(screenPoint, local) && rect().contains(local);
}

void RectTransform::onTransformChanged() {
  if (placing_) return;
  // Someone set the local position directly (a tween, a placement helper): it becomes the new
  // anchored position, as the layout would have put it there.
  Vector3 local = localPosition();
  if (local.x != placedLocal_.x || local.y != placedLocal_.y) {
    anchoredPosition_ = Vector2{local.x, local.y} - anchorReference();
    placedLocal_ = {local.x, local.y};
  }
}

void RectTransform::onParentChanged() {
  // Re-parenting that kept the world position changed the local position: keep that place. Otherwise
  // the node keeps its layout values and is laid out in the new parent.
  Vector3 local = localPosition();
  if (local.x != placedLocal_.x || local.y != placedLocal_.y)
    anchoredPosition_ = Vector2{local.x, local.y} - anchorReference();
  refreshLayout();
}

}  // namespace rr
