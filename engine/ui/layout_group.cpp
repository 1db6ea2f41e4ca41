// Vertical list layout, content size fitting and immediate rebuilds.
#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr {
namespace {
// Runs layout controllers from the deepest node upwards, so a list measures children whose own
// layouts have already run. runInOrder sorts by depthOf, then by phase, which puts a
// VerticalLayoutGroup ahead of the ContentSizeFitter on its node. A group finds out that it is
// stale by comparing a signature of its inputs with the one saved by its last rebuild, while a
// fitter compares its size with the wanted one. rebuildLayoutImmediate skips these checks and
// runLayouts relies on them.
int depthOf(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

void runInOrder(std::vector<LayoutController*> list, bool onlyWhenNeeded) {
  std::stable_sort(list.begin(), list.end(), [](LayoutController* a, LayoutController* b) {
    int da = depthOf(a->transform()), db = depthOf(b->transform());
    return da != db ? da > db : a->phase() < b->phase();
  });
  // The need is asked for only when a controller's turn comes, so it sees sizes just changed by
  // deeper ones.
  for (LayoutController* l : list)
    if (!onlyWhenNeeded || l->needsRebuild()) l->rebuild();
}
}  // namespace

void LayoutController::onEnable() { CanvasSystem::of(*gameObject()).add(this); }
void LayoutController::onDisable() { CanvasSystem::of(*gameObject()).remove(this); }

// Tests activeSelf, so children still count while an ancestor of the list is inactive.
std::vector<RectTransform*> VerticalLayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children())
    if (auto* r = dynamic_cast<RectTransform*>(c); r && c->gameObject()->activeSelf()) out.push_back(r);
  return out;
}

// Everything the placement depends on; a rebuild is due when it differs from the last one.
std::vector<float> VerticalLayoutGroup::signature() const {
  std::vector<float> s;
  auto* self = dynamic_cast<RectTransform*>(transform());
  // The empty result equals the initial last_, so a node without a rect never asks for a rebuild.
  if (!self) return s;
  Vector2 size = self->size();
  s.insert(s.end(),
           {size.x, size.y, self->pivot().x, self->pivot().y, padding.left, padding.right, padding.top,
            padding.bottom, spacing, static_cast<float>(childAlignment), childControlWidth ? 1.0f : 0.0f});
  // Ids make a swap or reorder of equal-sized children show up, and positions make a child that
  // was moved from outside go back into its place.
  for (RectTransform* c : layoutChildren()) {
    Vector2 cs = c->size();
    Vector2 p = c->anchoredPosition();
    s.insert(s.end(), {static_cast<float>(c->gameObject()->instanceId()), cs.x, cs.y, p.x, p.y, c->pivot().x,
                       c->pivot().y});
  }
  return s;
}

// Three children 40 high with spacing 10 and padding 5 above and below need 10 + 120 + 20 = 150.
float VerticalLayoutGroup::preferredHeight() const {
  auto children = layoutChildren();
  float h = padding.top + padding.bottom;
  for (RectTransform* c : children) h += c->size().y;
  // The count is unsigned, so without this test an empty list would wrap around to a huge height.
  if (!children.empty()) h += spacing * static_cast<float>(children.size() - 1);
  return h;
}

// Leaves out the children's own heights: the list of 150 above has a minimum of 30.
float VerticalLayoutGroup::minHeight() const {
  auto n = layoutChildren().size();
  return padding.top + padding.bottom + (n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f);
}

float VerticalLayoutGroup::preferredWidth() const {
  float w = 0;
  for (RectTransform* c : layoutChildren()) w = std::max(w, c->size().x);
  return w + padding.left + padding.right;
}

bool VerticalLayoutGroup::needsRebuild() const { return signature() != last_; }

void VerticalLayoutGroup::rebuild() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  Rect r = self->rect();
  Vector2 align = anchorFraction(childAlignment);
  float innerWidth = r.width - padding.left - padding.right;
  float innerHeight = r.height - padding.top - padding.bottom;
  // Padding is taken off so that this compares with innerHeight. In a rect 200 high, the list of
  // 150 has 190 inside and uses 140; with align.y at 0.5, half of the spare 50 goes on top and y
  // starts at 30. A list that is too long has no spare space and overflows at the bottom.
  float used = preferredHeight() - padding.top - padding.bottom;
  // Children are anchored to the list's top left corner, so growing the list downwards keeps them.
  float y = padding.top + std::max(0.0f, innerHeight - used) * (1.0f - align.y);
  for (RectTransform* c : layoutChildren()) {
    // Read before the anchors change, since a stretched child's size depends on them.
    Vector2 size = c->size();
    if (childControlWidth) size.x = innerWidth;
    float x = padding.left + (innerWidth - size.x) * align.x;
    Vector2 pivot = c->pivot();
    // With both anchors on one point the parent adds nothing to the size, so the size delta set
    // next is the child's full size.
    c->setAnchors({0, 1}, {0, 1});
    c->setSizeDelta(size);
    // The anchored position places the pivot, and y is negative because it runs down from the top.
    // A 100 by 40 child with a centred pivot at x = 5, y = 5 gets (55, -25).
    c->setAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
    y += size.y + spacing;
  }
  // Must come after the placement: the signature holds the children's positions, so an earlier
  // copy would differ at the next check.
  last_ = signature();
}

void VerticalLayoutGroup::describeFields(FieldList<VerticalLayoutGroup>& f) {
  f.add("padding", &VerticalLayoutGroup::padding)
      .add("spacing", &VerticalLayoutGroup::spacing)
      .add("childAlignment", &VerticalLayoutGroup::childAlignment)
      .add("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

// Axes that are Unconstrained, and nodes without a group, keep their current size and so never
// cause a rebuild. A MinSize width is the padding alone.
Vector2 ContentSizeFitter::wanted() const {
  auto* self = dynamic_cast<RectTransform*>(transform());
  auto* group = gameObject()->getComponent<VerticalLayoutGroup>();
  Vector2 size = self ? self->size() : Vector2{0, 0};
  if (!group) return size;
  if (horizontalFit == FitMode::PreferredSize) size.x = group->preferredWidth();
  if (horizontalFit == FitMode::MinSize) size.x = group->padding.left + group->padding.right;
  if (verticalFit == FitMode::PreferredSize) size.y = group->preferredHeight();
  if (verticalFit == FitMode::MinSize) size.y = group->minHeight();
  return size;
}

bool ContentSizeFitter::needsRebuild() const {
  auto* self = dynamic_cast<RectTransform*>(transform());
  return self && self->size() != wanted();
}

void ContentSizeFitter::rebuild() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  Vector2 want = wanted();
  if (want == self->size()) return;
  // Only fitted axes are written. The setter subtracts the share that comes from the anchors:
  // stretched across a parent 300 wide, a wanted 250 becomes a size delta of -50.
  if (horizontalFit != FitMode::Unconstrained)
    self->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
  if (verticalFit != FitMode::Unconstrained)
    self->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
  // A list aligned to its middle or bottom places its children again for the new size.
  if (auto* group = gameObject()->getComponent<VerticalLayoutGroup>(); group && group->isActiveAndEnabled())
    group->rebuild();
}

void ContentSizeFitter::describeFields(FieldList<ContentSizeFitter>& f) {
  f.add("horizontalFit", &ContentSizeFitter::horizontalFit)
      .add("verticalFit", &ContentSizeFitter::verticalFit);
}

// Filters on enabled() alone and rebuilds even where nothing has changed.
void rebuildLayoutImmediate(RectTransform& root) {
  std::vector<LayoutController*> list = root.gameObject()->getComponentsInChildren<LayoutController>();
  std::erase_if(list, [](LayoutController* l) { return !l->enabled(); });
  runInOrder(std::move(list), false);
}

void runLayouts(std::vector<LayoutController*> list) { runInOrder(std::move(list), true); }

}  // namespace rr
