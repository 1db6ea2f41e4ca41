// Canvas system: registries, screen fitting, layout rebuilds, raycasts in draw order, the draw list.
#include "engine/ui/canvas_system.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr {
namespace {

// Keeps lists of live canvases, graphics and layouts and answers what is drawn and what lies under
// a point. Each frame begins by refitting canvases and ends by running layouts. Drawing walks the
// tree from each root canvas, while hit tests scan the raycast targets and rank them by an order
// key, so both follow sorting order first and hierarchy second. Changes to the lists count up the
// counters that make a canvas refit or drop the remembered raycast answer.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Sibling indices from the scene root down: later in this order means drawn later (on top).
std::vector<int> hierarchyPath(const Transform* t) {
  std::vector<int> path;
  for (; t; t = t->parent()) path.push_back(t->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Compares sortingOrder first, then the paths element by element. A path that is a prefix of
// another is smaller, so with equal sorting orders {0, 2} comes before its child {0, 2, 1}, and
// both before {0, 3}: parents lie under children, earlier siblings under later ones.
struct OrderKey {
  int sortingOrder;
  std::vector<int> path;
  auto operator<=>(const OrderKey&) const = default;
};

OrderKey keyOf(Canvas* root, const Transform* t) { return {root->sortingOrder(), hierarchyPath(t)}; }

bool usable(const Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

CanvasSystem& CanvasSystem::of(const GameObject& object) {
  return object.scene().engine().system<CanvasSystem>();
}

void CanvasSystem::add(Canvas* c) {
  addOnce(canvases_, c);
  ++canvasSet_;
  noteRayChange();
}
void CanvasSystem::remove(Canvas* c) {
  std::erase(canvases_, c);
  ++canvasSet_;
  noteRayChange();
}
void CanvasSystem::add(Graphic* g) {
  addOnce(graphics_, g);
  noteTargetChange();
}
void CanvasSystem::remove(Graphic* g) {
  std::erase(graphics_, g);
  noteTargetChange();
}

const std::vector<Graphic*>& CanvasSystem::targets() const {
  // Rebuilt on first use after a change, so enabling many graphics in a row costs one pass.
  if (targetsDirty_) {
    targets_.clear();
    for (Graphic* g : graphics_)
      if (g->raycastTarget()) targets_.push_back(g);
    targetsDirty_ = false;
  }
  return targets_;
}
void CanvasSystem::add(LayoutController* l) { addOnce(layouts_, l); }
void CanvasSystem::remove(LayoutController* l) { std::erase(layouts_, l); }

void CanvasSystem::onFrameBegin() {
  // A refit moves and resizes rects only; no canvas comes or goes meanwhile, so no copy of the list.
  const InputState& in = engine_.input();
  for (std::size_t i = 0; i < canvases_.size(); ++i)
    canvases_[i]->refreshIfChanged(canvasSet_, in.screenWidth(), in.screenHeight());
}

// runLayouts takes its list by value, so layouts coming or going during a rebuild don't disturb
// the iteration.
void CanvasSystem::onLateUpdate() { runLayouts(layouts_); }

std::vector<Canvas*> CanvasSystem::canvasesInDrawOrder() const {
  std::vector<std::pair<OrderKey, Canvas*>> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) roots.push_back({keyOf(c, c->transform()), c});
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(roots.size());
  for (auto& [key, c] : roots) out.push_back(c);
  return out;
}

bool CanvasSystem::hittable(const Graphic& g, Vector2 point) const {
  if (!g.raycastTarget() || !g.raycast(point)) return false;
  Canvas* canvas = g.canvas();
  // The mode is the root canvas's, but the raycaster must sit on the graphic's nearest canvas.
  if (!usable(canvas) || canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) return false;
  auto* raycaster = canvas->gameObject()->getComponent<GraphicRaycaster>();
  if (!usable(raycaster)) return false;
  if (raycaster->ignoreReversedGraphics() && g.transform()->forward().z <= 0) return false;
  // Starts at the graphic's own node and includes the canvas node before stopping. A mask on a
  // node without a RectTransform clips nothing, as in collect().
  for (Transform* t = g.transform(); t; t = t->parent()) {
    auto* mask = t->gameObject()->getComponent<Mask>();
    if (usable(mask)) {
      auto* rt = dynamic_cast<RectTransform*>(t);
      if (rt && !rt->containsScreenPoint(point)) return false;
    }
    if (t == canvas->transform()) break;
  }
  return true;
}

std::vector<Graphic*> CanvasSystem::raycastAll(Vector2 screenPoint) const {
  std::vector<std::pair<OrderKey, Graphic*>> hits;
  for (Graphic* g : targets())
    if (hittable(*g, screenPoint)) hits.push_back({keyOf(g->canvas()->rootCanvas(), g->transform()), g});
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (auto& [key, g] : hits) out.push_back(g);
  return out;
}

CanvasSystem::RayStamp CanvasSystem::rayStampNow() const {
  // Every pose a hit reads (the target's, its masks', its canvas's) is the graphic's own or an
  // ancestor's, and an ancestor's change counts up the graphic's transform too. The counts only
  // grow, so their sum stays the same exactly when each of them does.
  std::uint64_t poses = 0;
  for (const Graphic* g : targets())
    if (const RectTransform* rt = g->rectTransform()) poses += rt->changeCount();
  // A different set of targets could happen to give the same pose sum; rayChanges_ tells those
  // apart, since it grows whenever the set changes.
  return {rayChanges_, engine_.scene().shapeChanges(), poses};
}

Graphic* CanvasSystem::raycast(Vector2 screenPoint) const {
  RayStamp stamp = rayStampNow();
  // A miss is remembered too, as a null hit. Removing a graphic counts up rayChanges_, so its
  // pointer is not handed out from here afterwards.
  if (lastRay_ && lastRay_->point == screenPoint && lastRay_->stamp == stamp) return lastRay_->hit;
  Graphic* hit = testGraphics(screenPoint);
  lastRay_ = LastRay{screenPoint, stamp, hit};
  return hit;
}

Graphic* CanvasSystem::testGraphics(Vector2 screenPoint) const {
  ++raysTested_;
  Graphic* best = nullptr;
  std::optional<OrderKey> bestKey;
  for (Graphic* g : targets()) {
    if (!hittable(*g, screenPoint)) continue;
    OrderKey key = keyOf(g->canvas()->rootCanvas(), g->transform());
    // Graphics on one node have equal keys; the strict comparison keeps the one registered first.
    if (!bestKey || *bestKey < key) {
      bestKey = std::move(key);
      best = g;
    }
  }
  return best;
}

// Visits a node before its children, and children in sibling order, which gives the same order as
// OrderKey. clip is a copy, so a mask narrows it for its own subtree and not for siblings. Nested
// canvases are not treated apart: their graphics are listed under root.
void CanvasSystem::collect(Canvas* root, Transform* t, std::optional<Rect> clip,
                           std::vector<DrawItem>& out) const {
  GameObject* go = t->gameObject();
  // activeSelf is enough, because drawList() checks the root's ancestors and an inactive node ends
  // the walk of its subtree here.
  if (!go->activeSelf()) return;
  const Mask* mask = nullptr;
  std::size_t first = out.size();
  for (const auto& c : go->components()) {
    if (!c->enabled() || c->destroyRequested()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      // Takes the clip from above this node: a mask's own graphic isn't cut by that mask.
      if (RectTransform* r = g->rectTransform()) out.push_back({root, g, r->worldCorners(), clip});
    } else if (auto* m = dynamic_cast<const Mask*>(c.get())) {
      mask = m;
    }
  }
  auto* rt = mask ? dynamic_cast<RectTransform*>(t) : nullptr;
  bool masking = mask && rt;
  // Drops just the items this node added; those before first belong to nodes already visited.
  if (masking && !mask->showMaskGraphic) out.resize(first);
  if (masking) {
    Rect r = rt->screenRect();
    // Nested masks narrow each other: x from 0 to 100 above and 50 to 150 here leaves 50 to 100.
    clip = clip ? clip->intersect(r) : r;
  }
  for (Transform* child : t->children()) collect(root, child, clip, out);
}

std::vector<CanvasSystem::DrawItem> CanvasSystem::drawList() const {
  std::vector<DrawItem> out;
  out.reserve(graphics_.size());
  for (Canvas* c : canvasesInDrawOrder())
    if (c->gameObject()->activeInHierarchy()) collect(c, c->transform(), std::nullopt, out);
  return out;
}

}  // namespace rr
