// UI node lookup and tap checks.
#include "app/qa_ui_nodes.hpp"

#include <cstdint>
#include <optional>

#include "engine/core/scene.hpp"
#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr::qa {
namespace {

constexpr std::string_view kAnyDepth = "...";

// "#3" is the fourth child of the node before it; nullopt when the segment is no child index.
std::optional<std::size_t> childIndex(std::string_view part) {
  // A lone "#" holds no number and is refused here; "#-1" is refused below as negative, and "#0"
  // gives 0.
  if (part.size() < 2 || part.front() != '#') return std::nullopt;
  std::optional<std::int64_t> index = rr::text::parseInt64(part.substr(1));
  if (!index || *index < 0) return std::nullopt;
  return static_cast<std::size_t>(*index);
}

// Splits at each '/' and keeps empty parts: "A//B" gives "A", "" and "B". Even an empty path gives
// one part, so front() and back() on the result are valid. The views point into path, which must
// outlive them.
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    out.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

GameObject* childNamed(GameObject& parent, std::string_view name) {
  for (Transform* child : parent.transform()->children())
    if (child->gameObject()->name() == name) return child->gameObject();
  return nullptr;
}

// Searches a child's whole subtree before the next child. With children B and X, where B holds
// another X, the X inside B is returned.
GameObject* descendantNamed(GameObject& parent, std::string_view name) {
  for (Transform* child : parent.transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (GameObject* deeper = descendantNamed(*child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

// The first active match ends the search. The first inactive one is only remembered, and returned
// when no active object matches, so an inactive screen loses to an active root object of the same
// name. Objects already asked to be destroyed are passed over; null means no match.
GameObject* findRoot(Scene& scene, std::string_view name) {
  GameObject* inactive = nullptr;
  auto consider = [&](GameObject* go) {
    if (go->name() != name || go->destroyRequested()) return false;
    if (go->activeInHierarchy()) return true;
    if (!inactive) inactive = go;
    return false;
  };
  // Screens: children of the root canvases, the one drawn on top first.
  std::vector<Canvas*> canvases = scene.engine().system<CanvasSystem>().canvasesInDrawOrder();
  // Both loops run backwards because what is drawn last lies on top: the last canvas first, and in
  // it the last child.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const auto& children = (*c)->gameObject()->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (consider((*it)->gameObject())) return (*it)->gameObject();
  }
  for (Transform* root : scene.roots())
    if (consider(root->gameObject())) return root->gameObject();
  return inactive;
}

// Climbs from go through its parents, so go itself counts as well as what lies below node. A null
// go gives false.
bool isAtOrBelow(const GameObject* go, const GameObject* node) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == node) return true;
  return false;
}

}  // namespace

std::string checkNodePath(std::string_view path) {
  if (path.empty()) return "the node path is empty";
  std::vector<std::string_view> parts = segments(path);
  for (std::string_view part : parts)
    if (part.empty()) return format("'{}' has an empty segment", path);
  if (parts.front() == kAnyDepth) return format("'{}' must start with a screen or root object name", path);
  if (parts.back() == kAnyDepth) return format("'{}' must not end with '...'", path);
  if (parts.front().front() == '#') return format("'{}' must start with a screen or root object name", path);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // A segment with '#' must be a valid index, since findUiNode would otherwise take it for a
    // child's name.
    if (parts[i].front() != '#') continue;
    if (!childIndex(parts[i]))
      return format("'{}': '{}' is no child index (write '#' and a number: '#0' is the first child)", path,
                    parts[i]);
    if (parts[i - 1] == kAnyDepth) return format("'{}': a child index cannot follow '...'", path);
  }
  return {};
}

// Walks one segment at a time and stops at the first that finds nothing. It expects a path that
// checkNodePath has passed and does not repeat those checks; walked holds the part found so far,
// for the messages.
NodeLookup findUiNode(Scene& scene, std::string_view path) {
  std::vector<std::string_view> parts = segments(path);
  GameObject* node = findRoot(scene, parts.front());
  if (!node) return {nullptr, format("there is no screen or root object '{}'", parts.front())};
  std::string walked(parts.front());
  bool anyDepth = false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == kAnyDepth) {
      anyDepth = true;
      continue;
    }
    if (std::optional<std::size_t> index = childIndex(parts[i])) {
      const auto& children = node->transform()->children();
      if (*index >= children.size())
        return {nullptr, format("'{}' has {} children, there is no '{}'", walked, children.size(), parts[i])};
      node = children[*index]->gameObject();
      walked += "/" + std::string(parts[i]);
      continue;
    }
    GameObject* next = anyDepth ? descendantNamed(*node, parts[i]) : childNamed(*node, parts[i]);
    if (!next)
      return {nullptr, format("there is no node '{}' {} '{}'", parts[i],
                              anyDepth ? "anywhere below" : "below", walked)};
    walked += std::string(anyDepth ? "/.../" : "/") + std::string(parts[i]);
    node = next;
    anyDepth = false;
  }
  return {node, {}};
}

std::string checkTappable(GameObject& node, std::string_view path, float& x, float& y) {
  if (!node.activeInHierarchy()) return format("'{}' is hidden", path);
  auto* rect = node.getComponent<RectTransform>();
  if (!rect) return format("'{}' is not a UI node", path);
  Vector2 centre = rect->screenRect().center();
  // Set before the raycast, so the caller has the point even when the node is covered. A hidden
  // node or one without a RectTransform leaves x and y untouched.
  x = centre.x;
  y = centre.y;
  Graphic* hit = CanvasSystem::of(node).raycast(centre);
  if (!hit) return format("nothing takes the pointer at the centre of '{}' ({:.0f}, {:.0f})", path, x, y);
  // A hit on a child, such as a label on a button, counts as a hit on the node.
  if (!isAtOrBelow(hit->gameObject(), &node))
    return format("'{}' is covered by '{}' at its centre ({:.0f}, {:.0f})", path, hit->gameObject()->path(),
                  x, y);
  return {};
}

}  // namespace rr::qa
