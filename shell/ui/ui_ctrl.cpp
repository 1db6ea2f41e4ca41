// Screen controller base.
#include "shell/ui/ui_ctrl.hpp"

#include <stdexcept>

#include "engine/assets/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "shell/common/debugger.hpp"
#include "shell/resources/res_mgr.hpp"

// Indexes a screen's object tree by path when the controller is created, and lets derived screens
// reach objects and attach listeners through that index. The tree is walked before ResetText runs,
// so an override can already look up its texts. Nothing here refreshes the index later: objects
// added afterwards are not in it, and destroyed ones are caught in viewObject.
void UI_ctrl::awake() {
  load_all_object(gameObject(), "");
  ResetText();
}

void UI_ctrl::load_all_object(rr::GameObject* root, const std::string& path) {
  for (rr::Transform* child : root->transform()->children()) {
    std::string key = path + child->gameObject()->name();
    // Skipping before the recursion keeps a duplicate's children from being filed under the first
    // one's path.
    if (view.count(key)) continue;
    view.emplace(key, child->gameObject());
    load_all_object(child->gameObject(), key + "/");
  }
}

rr::GameObject* UI_ctrl::viewObject(const std::string& path) const {
  auto it = view.find(path);
  if (it == view.end()) throw std::out_of_range("screen '" + name() + "' has no object at '" + path + "'");
  // The entry stays in the map after its object is gone, so a path that was found can still yield
  // null here.
  rr::GameObject* go = it->second.get();
  if (!go) throw std::out_of_range("the object at '" + path + "' of screen '" + name() + "' was destroyed");
  return go;
}

void UI_ctrl::add_button_listener(const std::string& view_name, std::function<void()> onclick) {
  auto* button = viewObject(view_name)->getComponent<rr::Button>();
  if (!button) {
    Debugger::LogWarning("UI_manager add_button_listener: not Button Component!");
    return;
  }
  button->onClick.addListener(std::move(onclick));
}

void UI_ctrl::add_slider_listener(const std::string& view_name, std::function<void(float)> on_value_changle) {
  auto* slider = viewObject(view_name)->getComponent<rr::Slider>();
  if (!slider) {
    Debugger::LogWarning("UI_manager add_slider_listener: not Slider Component!");
    return;
  }
  slider->onValueChanged.addListener(std::move(on_value_changle));
}

std::shared_ptr<rr::Sprite> UI_ctrl::updateSprite(const std::string& path) {
  return ResMgr::Instance()->GetAssetCache<rr::Sprite>(path);
}

std::shared_ptr<rr::Sprite> UI_ctrl::updateLanguage(const std::string& path) {
  return ResMgr::Instance()->GetAssetCache<rr::Sprite>("UGUI/UI_Images/" + path);
}
