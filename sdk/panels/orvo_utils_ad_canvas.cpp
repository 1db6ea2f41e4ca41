// The SDK canvas "AdCanvas" that every SDK panel and widget is drawn on.
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {
namespace {
constexpr int kAdCanvasOrder = 1000;  // above every game screen
}  // namespace

rr::GameObject* OrvoUtilsPanels::GetAdCanvas() {
  rr::EventSystem::current();  // the UI's input dispatcher, made when the scene has none
  // Found by name, so later calls return the same canvas. An object of that name already in the
  // scene is used as it stands, without the setup below.
  if (rr::GameObject* found = rr::GameObject::find("AdCanvas")) return found;
  rr::GameObject* object = rr::GameObject::createWith<rr::RectTransform>("AdCanvas");
  auto* rect = static_cast<rr::RectTransform*>(object->transform());
  // Anchors on opposite corners with a zero size delta stretch the rect over its whole parent.
  rect->setAnchors({0, 0}, {1, 1});
  rect->setAnchoredPosition({0, 0});
  rect->setSizeDelta({0, 0});
  rect->setLocalRotation(rr::Quaternion(1, 0, 0, 0));
  rect->setLocalScale({1, 1, 1});
  object->setLayer(rr::LayerMask::nameToLayer("UI"));
  auto* canvas = object->addComponent<rr::Canvas>();
  canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(kAdCanvasOrder);
  const int width = rr::Screen::width(), height = rr::Screen::height();
  auto* scaler = object->addComponent<rr::CanvasScaler>();
  scaler->setUiScaleMode(rr::ScaleMode::ScaleWithScreenSize);
  scaler->setScreenMatchMode(rr::ScreenMatchMode::MatchWidthOrHeight);
  scaler->setReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
  // The reference is the screen size at creation, so the scale starts at 1. Later changes follow
  // the shorter side: 1920x1080 matches the height (1), 1080x1920 and a square screen the width
  // (0).
  scaler->setMatchWidthOrHeight(height < width ? 1.0f : 0.0f);
  object->addComponent<rr::GraphicRaycaster>();
  // The canvas outlives scene changes, and with it the panels and widgets parented to it.
  rr::dontDestroyOnLoad(object);
  return object;
}

}  // namespace OrvoAdComponent
