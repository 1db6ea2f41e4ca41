// Screen manager.
#include "shell/ui/ui_mgr.hpp"

#include <stdexcept>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "shell/common/debugger.hpp"
#include "shell/resources/res_mgr.hpp"

// Builds screens from templates under the scene's canvas, attaches the controller class registered
// under the screen's name, and tracks the open ones in uiDic. init has to find the canvas before a
// screen can be placed on it. ShowUIView reuses a tracked screen or makes a new one, whereas
// ShowSubView makes a new copy at each call and leaves it untracked. The table holds references
// that turn null when a screen is destroyed elsewhere, so lookups test the reference as well as
// the key.
bool UIMgr::HasView(const std::string& name) {
  if (!rr::Engine::exists()) return false;
  return rr::ComponentRegistry::instance().find(name + "_Ctrl") &&
         ResMgr::Instance()->GetAssetCache<rr::Template>(kPrefabFolder + name);
}

std::string UIMgr::cutName(const std::string& name) {
  std::size_t slash = name.rfind('/');
  // "Shop/Main" gives "Main", while "/Main" is returned whole because its slash is at position 0.
  return (slash != std::string::npos && slash > 0) ? name.substr(slash + 1) : name;
}

void UIMgr::init() {
  canvas = rr::GameObject::find("Canvas");
  if (rr::GameObject* cam = rr::GameObject::find("UICamera")) uicamera = cam->getComponent<rr::Camera>();
  // This forgets the tracked screens without destroying them; RemoveAllViews is the call that does
  // both.
  uiDic.clear();
}

rr::GameObject* UIMgr::requireCanvas() {
  rr::GameObject* c = canvas.get();
  if (!c) throw std::runtime_error("UIMgr: there is no scene object named \"Canvas\" (was init() called?)");
  return c;
}

UI_ctrl* UIMgr::addController(rr::GameObject* instance, const std::string& className) {
  const rr::ComponentType* type = rr::ComponentRegistry::instance().find(className);
  if (!type) {
    // The instance is already on the canvas by now, so it is taken away before the throw;
    // otherwise a screen without a controller would stay visible.
    rr::destroyImmediate(instance);
    throw std::runtime_error("UIMgr: no screen controller class '" + className + "' is registered");
  }
  auto* ctrl = dynamic_cast<UI_ctrl*>(instance->addComponent(className));
  if (!ctrl) throw std::runtime_error("UIMgr: class '" + className + "' is not a screen controller");
  return ctrl;
}

UI_ctrl* UIMgr::ShowUIView(const std::string& name, const std::string& overridePath) {
  if (auto it = uiDic.find(name); it != uiDic.end()) {
    if (UI_ctrl* open = it->second.get()) {
      // A screen that was merely hidden is switched on again with its state kept; its template is
      // not loaded a second time.
      open->gameObject()->setActive(true);
      return open;
    }
    uiDic.erase(it);  // destroyed behind our back: show a new one
  }
  std::string path = overridePath.empty() ? kPrefabFolder + name : overridePath;
  auto prefab = ResMgr::Instance()->GetAssetCache<rr::Template>(path);
  if (!prefab) throw std::runtime_error("UIMgr: screen template '" + path + "' not found");
  rr::GameObject* instance = rr::instantiate(*prefab, requireCanvas()->transform());
  instance->setName(prefab->rootName());
  UI_ctrl* ctrl = addController(instance, cutName(name) + "_Ctrl");
  // The key is the template's root name, given to the instance above, and not the requested name
  // or path.
  uiDic[instance->name()] = ctrl;
  return ctrl;
}

UI_ctrl* UIMgr::ShowSubView(const std::string& name, rr::GameObject* parent) {
  Debugger::Log("ShowSubView_1");
  std::string path = kPrefabFolder + name;
  Debugger::Log("ShowSubView_2");
  auto prefab = ResMgr::Instance()->GetAssetCache<rr::Template>(path);
  Debugger::Log("ShowSubView_3");
  if (!prefab) throw std::runtime_error("UIMgr: screen template '" + path + "' not found");
  rr::GameObject* holder = parent ? parent : requireCanvas();
  Debugger::Log("ShowSubView_4");
  rr::GameObject* instance = rr::instantiate(*prefab, holder->transform());
  Debugger::Log("ShowSubView_5");
  instance->setName(prefab->rootName());
  Debugger::Log("ShowSubView_6");
  instance->transform()->setAsLastSibling();
  Debugger::Log("ShowSubView_7");
  // The copy is not entered in uiDic, so GetViewByName and RemoveAllViews do not reach it; the
  // caller has to keep the returned pointer.
  UI_ctrl* ctrl = addController(instance, name + "_Ctrl");
  Debugger::Log("ShowSubView_8");
  Debugger::Log("ShowSubView_9");
  return ctrl;
}

void UIMgr::RemoveUIView(const std::string& name) {
  rr::GameObject* c = canvas.get();
  if (!c) return;
  std::string cut = cutName(name);
  for (rr::Transform* child : c->transform()->children()) {
    // A destroyed object can still be among the children until the engine removes it. Passing over
    // it lets a second call reach the next screen of the same name.
    if (child->gameObject()->name() != cut || child->gameObject()->destroyRequested()) continue;
    uiDic.erase(cut);
    rr::destroy(child->gameObject());
    return;
  }
}

void UIMgr::RemoveAllViews() {
  std::vector<std::string> names;
  // The names are copied first, so no iterator into uiDic is held while screens are being
  // destroyed.
  for (const auto& [name, ctrl] : uiDic) names.push_back(name);
  for (const std::string& name : names)
    if (UI_ctrl* ctrl = uiDic[name].get()) rr::destroy(ctrl->gameObject());
  uiDic.clear();
}

UI_ctrl* UIMgr::GetViewByName(const std::string& name) {
  auto it = uiDic.find(name);
  if (it == uiDic.end() || !it->second) throw std::out_of_range("UIMgr: no open screen named '" + name + "'");
  return it->second.get();
}

bool UIMgr::IsAvtiveUIctrl(const std::string& name) {
  auto it = uiDic.find(name);
  // A tracked screen that was switched off counts as not active here, though GetViewByName still
  // returns it.
  return it != uiDic.end() && it->second && it->second->gameObject()->activeSelf();
}
