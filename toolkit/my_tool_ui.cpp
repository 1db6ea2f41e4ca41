// MyTool's UI helpers.
#include "toolkit/my_tool_ui.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/resources.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"
#include "toolkit/required.hpp"

namespace {

// The hits come from the current engine's canvas system, so an engine must be running when the
// touch tests are called.
std::vector<rr::Graphic*> hitsAt(rr::Vector2 screenPoint) {
  return rr::Engine::current().system<rr::CanvasSystem>().raycastAll(screenPoint);
}

// Whether a hit node, or one of its ancestors, carries a name `accept` takes.
template <class Accept>
bool anyHitNamed(rr::Vector2 screenPoint, Accept accept) {
  // Each hit is followed up to the root, because the graphic under the finger is often a child,
  // such as the label of a button, while the name looked for is on the parent.
  for (rr::Graphic* g : hitsAt(screenPoint))
    for (const rr::Transform* t = g->transform(); t; t = t->parent())
      if (accept(t->name())) return true;
  return false;
}

}  // namespace

void MyToolUi::SetUIObjLookAt(rr::GameObject* uiObj, const rr::Vector3& targetWorldPos) {
  rr::Transform* t = required(uiObj, "SetUIObjLookAt", "UI object")->transform();
  const rr::Vector3 d = targetWorldPos - t->position();
  // A target at the same x and y has no direction, so the object keeps its rotation. Otherwise its
  // up axis is aimed at the target: for a target straight to the right, d = (1, 0) and atan2(−1,
  // 0) gives −90°.
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return;
  // Up (0, 1) turned by z degrees is (−sin z, cos z).
  t->setEulerAngles({0, 0, std::atan2(-d.x, d.y) * rr::math::kRad2Deg});
}

void MyToolUi::UIObjFollowModelObj(rr::GameObject* uiObj, const rr::GameObject* modelObj) {
  rr::Transform* ui = required(uiObj, "UIObjFollowModelObj", "UI object")->transform();
  required(modelObj, "UIObjFollowModelObj", "model object");
  const rr::Camera* cam = required(rr::Camera::main(), "UIObjFollowModelObj", "main camera");
  const rr::Vector3 screen = cam->worldToScreenPoint(modelObj->transform()->position());
  // The screen point in pixels is used directly as the UI object's position. Its own z is kept,
  // because the z of the projected point is a depth and not a place on the canvas.
  ui->setPosition({screen.x, screen.y, ui->position().z});
}

bool MyToolUi::isTouchGameUIBtn(rr::Vector2 screenPoint) {
  return anyHitNamed(screenPoint, [](const std::string& name) {
    // Names must match an entry of the list exactly, including case.
    return std::find(kGameUIBtnNames.begin(), kGameUIBtnNames.end(), name) != kGameUIBtnNames.end();
  });
}

bool MyToolUi::isTouchTargetUI(rr::Vector2 screenPoint, std::string_view targetName) {
  return anyHitNamed(screenPoint, [targetName](const std::string& name) { return name == targetName; });
}

bool MyToolUi::isTouchTargetAnyUI(rr::Vector2 screenPoint) {
  const int uiLayer = rr::LayerMask::nameToLayer("UI");
  const std::vector<rr::Graphic*> hits = hitsAt(screenPoint);
  // Only the hit graphic's own layer counts here; unlike the name tests, ancestors are not looked
  // at.
  return std::any_of(hits.begin(), hits.end(),
                     [uiLayer](rr::Graphic* g) { return g->gameObject()->layer() == uiLayer; });
}

void MyToolUi::EventTrigger_AddEvents_PointDownAndUp(rr::EventTrigger* eventTrigger,
                                                     std::function<void(rr::PointerEventData&)> onPointDown,
                                                     std::function<void(rr::PointerEventData&)> onPointUp) {
  required(eventTrigger, "EventTrigger_AddEvents_PointDownAndUp", "event trigger");
  // Existing entries are removed first, including those for other event types, so calling this
  // again replaces the handlers instead of stacking them.
  eventTrigger->triggers.clear();
  // The structured binding copies each pair, which is why the listener can be moved on although
  // initializer-list elements are const.
  for (auto [type, listener] : {std::pair{rr::UiEventType::PointerDown, std::move(onPointDown)},
                                std::pair{rr::UiEventType::PointerUp, std::move(onPointUp)}}) {
    rr::EventTrigger::Entry entry;
    entry.eventID = type;
    // A missing listener still leaves an entry for its event, just with no listener added, so the
    // trigger ends up with two entries, down before up.
    if (listener) entry.callback.addListener(std::move(listener));
    eventTrigger->triggers.push_back(std::move(entry));
  }
}

std::vector<std::shared_ptr<rr::Sprite>> MyToolUi::GetAllSprites(const std::shared_ptr<rr::Texture>& texture,
                                                                 std::string_view resourcePath) {
  rr::Resources& resources = rr::currentResources();
  std::vector<std::shared_ptr<rr::Sprite>> candidates;
  // A sprite found at the path itself wins; the folder is searched only when that load gives
  // nothing.
  if (auto one = resources.load<rr::Sprite>(resourcePath)) {
    candidates.push_back(std::move(one));
  } else if (rr::Resources::isSafePath(resourcePath)) {
    const std::filesystem::path folder = resources.dataRoot() / std::string(resourcePath);
    std::error_code ec;
    // The error code makes a missing folder count as "not a directory" instead of throwing, and
    // the result is then empty.
    if (std::filesystem::is_directory(folder, ec)) {
      std::vector<std::string> names;
      // Only files directly in the folder are taken, by name without extension, because the load
      // below builds its path from that name.
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().stem().string());
      // Directory order is unspecified, so sorting makes the result repeatable, and unique needs
      // equal names side by side. Files such as a.png and a.json both give "a", which is then
      // loaded once. The order is by character, so "a10" comes before "a2".
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      for (const std::string& name : names)
        if (auto s = resources.load<rr::Sprite>(std::string(resourcePath) + "/" + name))
          candidates.push_back(s);
    }
  }
  std::vector<std::shared_ptr<rr::Sprite>> out;
  // The comparison is by texture identity, not content. A null `texture` matches nothing and gives
  // an empty list.
  for (auto& s : candidates)
    if (texture && s->texture() == texture) out.push_back(s);
  return out;
}

void MyToolUi::QuickPauseGameTest() {
  // A non-zero scale becomes 0 and the next press sets 1, so a game running at 0.5 resumes at full
  // speed.
  if (rr::Input::getKeyDown("d")) rr::Time::setTimeScale(rr::Time::timeScale() == 0 ? 1.0f : 0.0f);
}
