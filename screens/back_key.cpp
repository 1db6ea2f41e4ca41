#include "screens/back_key.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/screens_sdk.hpp"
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

// The game's close buttons and the SDK views' ("BtnClose").
bool isCloseName(const std::string& n) { return n == "Btn_close" || n == "Btn_Close" || n == "BtnClose"; }

// A page of the SDK with no way to close it but a refusal (the consent's first and check pages): its
// decline button is the way back a player expects.
bool isDeclineName(const std::string& n) { return n == "BtnCancel"; }

// The first usable button below the node whose name `is` accepts, depth first.
rr::Button* buttonBelow(rr::Transform* node, bool (*is)(const std::string&)) {
  for (rr::Transform* child : node->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (is(child->gameObject()->name()))
      if (rr::Button* b = usable(child)) return b;
    if (rr::Button* b = buttonBelow(child, is)) return b;
  }
  return nullptr;
}

rr::Button* closeButtonBelow(rr::Transform* node) { return buttonBelow(node, isCloseName); }

// An SDK view covering this much of the screen is a pop-up; banners, the floating icon and the small
// widgets are not, and the key passes them by.
constexpr float kPopUpShare = 0.4f;

float area(const rr::Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

// A click as the pointer gives it: the button is selected first, as a press selects it, so that a view
// telling its buttons apart by the selection knows which one it was.
void click(rr::Button* button) {
  rr::GameObject* target = button->gameObject();
  rr::PointerEventData data;
  rr::EventSystem::current().setSelectedGameObject(target, &data);
  rr::EventSystem::execute(target, rr::UiEventType::PointerClick, data);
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

rr::GameObject* BackKey::sdkPopUp() {
  auto* canvas = dynamic_cast<rr::RectTransform*>(ScreensSdk::get().sdkViewCanvas());
  if (!canvas || !canvas->gameObject()->activeInHierarchy()) return nullptr;
  float screen = area(canvas->screenRect());
  if (!(screen > 0)) return nullptr;
  std::vector<rr::Transform*> views = canvas->children();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    auto* view = dynamic_cast<rr::RectTransform*>(*it);
    if (view && view->gameObject()->activeInHierarchy() && area(view->screenRect()) >= kPopUpShare * screen)
      return view->gameObject();
  }
  return nullptr;
}

bool BackKey::closeSdkPopUp() {
  rr::GameObject* view = sdkPopUp();
  if (!view) return false;
  rr::Button* back = closeButtonBelow(view->transform());
  if (!back) back = buttonBelow(view->transform(), isDeclineName);
  if (back) {
    click(back);
    return true;
  }
  // A dialog closed by a tap beside it: its full-screen "Mask" takes the tap.
  rr::Transform* mask = view->transform()->find("Mask");
  if (mask && mask->gameObject()->activeInHierarchy()) {
    rr::PointerEventData data;
    rr::EventSystem::execute(mask->gameObject(), rr::UiEventType::PointerDown, data);
    rr::EventSystem::execute(mask->gameObject(), rr::UiEventType::PointerUp, data);
  }
  // Closed or not (an interstitial before its close button shows), the key was the pop-up's: the screen
  // under it never gets it.
  return true;
}

void BackKey::update() {
  if (!rr::Input::getKeyDown(kKey)) return;
  if (closeSdkPopUp()) return;
  if (rr::Button* button = target()) button->press();
}
