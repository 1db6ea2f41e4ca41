// The on-screen log view on its own top canvas, made from the SDK object's template on first use.
#include <exception>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/log_view.hpp"

namespace OrvoAdComponent {
namespace {

// Shows log lines on screen through one view, made when a line arrives while an SDK instance with
// a log template exists. printLogsToView gets the canvas from logCanvas, builds the view under it
// and stores it in logOutView, which later lines reuse. Lines that come before the instance is set
// do not reach the view. A failed attempt leaves logOutView unset, so the next line tries again.
constexpr int kLogCanvasOrder = 32767;  // above the SDK canvas (1000) and every game screen

rr::GameObject* logCanvas() {
  // A canvas already in the scene is returned with its own settings, which is why the caller sets
  // render mode and sorting order again.
  if (rr::GameObject* found = rr::GameObject::find("CanvasLog")) return found;
  rr::GameObject* object = rr::GameObject::createWith<rr::RectTransform>("CanvasLog");
  auto* canvas = object->addComponent<rr::Canvas>();
  canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(kLogCanvasOrder);
  // The view's heights (1000 in portrait, 600 in landscape) are in units of the SDK's design size.
  bool landscape = rr::Screen::height() < rr::Screen::width();
  auto* scaler = object->addComponent<rr::CanvasScaler>();
  scaler->setUiScaleMode(rr::ScaleMode::ScaleWithScreenSize);
  // One flag picks both the reference size and the matched side, so the short side of the screen
  // sets the scale. A square screen counts as portrait here.
  scaler->setReferenceResolution(landscape ? rr::Vector2(1920, 1080) : rr::Vector2(1080, 1920));
  scaler->setMatchWidthOrHeight(landscape ? 1.0f : 0.0f);
  object->addComponent<rr::GraphicRaycaster>();
  return object;
}

}  // namespace

void OrvoUtilsCore::printLogsToView(const std::string& str) {
  if (!OrvoUtils::logOutView && OrvoUtils::instance && OrvoUtils::instance->logViewPrefab) {
    rr::GameObject* canvasObject = logCanvas();
    if (auto* canvas = canvasObject->getComponent<rr::Canvas>()) {
      canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
      canvas->setSortingOrder(kLogCanvasOrder);
    }
    // The root is kept, not the canvas object itself, because a canvas found by name may sit below
    // another object.
    rr::dontDestroyOnLoad(canvasObject->transform()->root()->gameObject());
    try {
      rr::GameObject* viewObject =
          rr::instantiate(OrvoUtils::instance->logViewPrefab, canvasObject->transform());
      auto* view = viewObject->getComponent<LogView>();
      if (!view) {
        rr::log::error(rr::format("the log view template '{}' has no LogView component on its root",
                                  OrvoUtils::instance->logViewPrefab->source()));
        // Without this removal, each further log line would leave another unusable copy under the
        // canvas.
        rr::destroy(viewObject);
        return;
      }
      viewObject->setActive(true);
      if (auto* rect = dynamic_cast<rr::RectTransform*>(viewObject->transform())) {
        bool landscape = rr::Screen::height() < rr::Screen::width();
        rect->setSizeWithCurrentAnchors(rr::RectTransform::Axis::Vertical, landscape ? 600.0f : 1000.0f);
      }
      // Stored last, so an exception in the steps above cannot leave a half-prepared view in use.
      OrvoUtils::logOutView = view;
    } catch (const std::exception& e) {
      rr::log::error(rr::format("the log view could not be made: {}", e.what()));
      return;
    }
  }
  if (OrvoUtils::logOutView) OrvoUtils::logOutView->showLog(str);
}

}  // namespace OrvoAdComponent
