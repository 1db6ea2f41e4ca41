// Pointer queries for tools: through the canvas system's hit test and a physics ray.
#include "dev/mouse_over_controller.hpp"

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"

// Answers what lies under the mouse by two independent routes, a UI hit test and a physics ray,
// and keeps no state between calls. Both return null for a missing argument as well as for a miss.
rr::GameObject* MouseOverController::GetOverUI(rr::Canvas* canvas) {
  if (!canvas) return nullptr;
  rr::Canvas* root = canvas->rootCanvas();
  // The hit test isn't limited to one canvas, so hits of other canvases are passed over until one
  // fits.
  for (rr::Graphic* hit :
       rr::CanvasSystem::of(*canvas->gameObject()).raycastAll(rr::Input::mousePosition())) {
    rr::Canvas* own = hit->canvas();
    // Compares root canvases on both sides, so a nested canvas may be passed in and graphics on
    // nested canvases count too.
    if (own && own->rootCanvas() == root) return hit->gameObject();
  }
  return nullptr;
}

rr::GameObject* MouseOverController::GetOverScene(rr::GameObject* cameraObject) {
  rr::Camera* camera = cameraObject ? cameraObject->getComponent<rr::Camera>() : nullptr;
  if (!camera) return nullptr;
  rr::CameraRay ray = camera->screenPointToRay(rr::Input::mousePosition());
  std::optional<rr::RaycastHit> hit = rr::Physics::raycast(ray.origin, ray.direction);
  // An empty optional means the ray hit no collider.
  return hit ? hit->gameObject() : nullptr;
}
