#include "screens/back_key.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "shell/common/common.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

// Screens the key never acts on, and overlays it looks through to the screen below.
bool keepsTheKey(std::string_view name) { return name == "UI_Main" || name == "UI_Loading"; }
bool lookedThrough(std::string_view name) { return name == "UI_Tips" || name == "UI_CoinTween"; }

// The button a screen's own back press means, where it is not a close button: the pause screen
// continues the level, the HUD pauses it (only while the level is played).
const char* ownBackButton(std::string_view name) {
  if (name == "UI_Pause") return "Bg/Btn_continueGame";
  if (name == "UI_Game") return Common::Instance().isGame ? "Btn_pause" : "";
  return nullptr;
}

rr::Button* usable(rr::Transform* node) {
  if (!node) return nullptr;
  auto* button = node->gameObject()->getComponent<rr::Button>();
  return button && button->isInteractable() ? button : nullptr;
}

// The first usable close button ("Btn_close" or "Btn_Close") below the node, depth first.
rr::Button* closeButtonBelow(rr::Transform* node) {
  for (rr::Transform* child : node->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    const std::string& n = child->gameObject()->name();
    if (n == "Btn_close" || n == "Btn_Close")
      if (rr::Button* b = usable(child)) return b;
    if (rr::Button* b = closeButtonBelow(child)) return b;
  }
  return nullptr;
}

}  // namespace

rr::Button* BackKey::target() {
  if (!UIMgr::HasInstance()) return nullptr;
  rr::GameObject* canvas = UIMgr::Instance()->canvas.get();
  if (!canvas) return nullptr;
  std::vector<rr::Transform*> screens = canvas->transform()->children();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {  // the last child is drawn on top
    rr::GameObject* screen = (*it)->gameObject();
    if (!screen->activeInHierarchy()) continue;
    const std::string& name = screen->name();
    if (lookedThrough(name)) continue;
    if (keepsTheKey(name)) return nullptr;
    if (const char* own = ownBackButton(name)) return *own ? usable(screen->transform()->find(own)) : nullptr;
    return closeButtonBelow(screen->transform());
  }
  return nullptr;
}

void BackKey::update() {
  if (!rr::Input::getKeyDown(kKey)) return;
  if (rr::Button* button = target()) button->press();
}
