// What the pointer is over: the first UI object of a canvas, or the first scene object a camera's ray hits.
#pragma once

namespace rr {
class Canvas;
class GameObject;
}  // namespace rr

class MouseOverController {
 public:
  // The topmost raycast target of `canvas` (or of a canvas nested in it) under the pointer; null when none.
  static rr::GameObject* GetOverUI(rr::Canvas* canvas);
  // The first collider's object along the camera's ray through the pointer; null when nothing is hit or
  // the object has no camera.
  static rr::GameObject* GetOverScene(rr::GameObject* cameraObject);
};
