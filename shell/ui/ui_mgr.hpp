// Shows and removes the game's screens by name; keeps the open ones in a name-keyed table.
#pragma once
#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "shell/framework/singleton.hpp"
#include "shell/ui/ui_ctrl.hpp"

namespace rr {
class Camera;
}

class UIMgr : public SingletonMono<UIMgr> {
 public:
  static constexpr const char* kPrefabFolder = "UGUI/UI_Prefabs/";

  rr::Ref<rr::GameObject> canvas;
  rr::Ref<rr::Camera> uicamera;
  std::map<std::string, rr::Ref<UI_ctrl>> uiDic;

  // Whether the screen ships: its template (kPrefabFolder + name) is in the data and its controller
  // class "<name>_Ctrl" is registered. The one answer to "is this screen in the game"; false without
  // an engine. Throws, as ShowUIView does, for a template that exists but cannot be read.
  static bool HasView(const std::string& name);

  // Takes the scene's "Canvas" (and the camera named "UICamera", when there is one).
  void init();
  // Shows a registered screen: the open one again, or a new one from its template with its
  // controller "<name>_Ctrl". Throws std::runtime_error for a missing template or controller class.
  UI_ctrl* ShowUIView(const std::string& name, const std::string& overridePath = "");
  // An unregistered copy under `parent` (the canvas when null), for tips and pop-ups.
  UI_ctrl* ShowSubView(const std::string& name, rr::GameObject* parent = nullptr);
  void RemoveUIView(const std::string& name);
  void RemoveAllViews();
  // The registered controller; throws std::out_of_range when the name is not registered.
  UI_ctrl* GetViewByName(const std::string& name);
  bool IsAvtiveUIctrl(const std::string& name);

  // What follows the last "/" of a name (when the "/" is not the first character).
  static std::string cutName(const std::string& name);

 private:
  rr::GameObject* requireCanvas();
  UI_ctrl* addController(rr::GameObject* instance, const std::string& className);
};
