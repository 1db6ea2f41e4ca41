// A UI node placed by its lower left corner in its parent canvas, for the drawing tests.
#pragma once
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr::test {

inline GameObject* uiNodeAt(const char* name, Transform* parent, Vector2 lowerLeft, Vector2 size) {
  GameObject* go = GameObject::createWith<RectTransform>(name, parent);
  auto* rt = go->getComponent<RectTransform>();
  rt->setAnchors({0, 0}, {0, 0});
  rt->setPivot({0, 0});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(lowerLeft);
  return go;
}

}  // namespace rr::test
