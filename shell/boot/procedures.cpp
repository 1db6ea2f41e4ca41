// The four procedures.
#include "shell/boot/procedures.hpp"

#include <stdexcept>
#include <utility>

#include "engine/assets/template.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_system.hpp"
#include "screens/ui_loading_ctrl.hpp"
#include "shell/boot/configsstart.hpp"
#include "shell/localization/launch_language.hpp"
#include "shell/resources/ab_page_mgr.hpp"
#include "shell/resources/res_mgr.hpp"
#include "shell/save/first_run_unlocks.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/sound/sound_name.hpp"
#include "shell/ui/ui_mgr.hpp"

// Takes the game from boot to play as a chain of procedures. Launch picks the language and builds
// the first-run lists, then its first update hands over to the pre-load, which shows the loading
// screen and starts the page manager. When both are done the pre-load moves on to the menu and
// adds the game root. The playing procedure replaces the views on show with the game screen.
void Procedure_Launch::onEnter(rr::fsm::ProcedureOwner&) {
  ChooseLaunchLanguage();
  BuildFirstRunUnlockLists();
}

void Procedure_Launch::onUpdate(rr::fsm::ProcedureOwner& owner, float, float) {
  changeState<Procedure_PreLoad>(owner);
}

void Procedure_PreLoad::onEnter(rr::fsm::ProcedureOwner&) {
  _loadingUi = dynamic_cast<UI_Loading_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_Loading", ""));
  // The publisher's registration number, author and logo along the loading screen's bottom.
  if (UI_Loading_Ctrl* loading = _loadingUi.get())
    if (rr::Transform* publisher = loading->transform()->find("Publisher"))
      configsstart::AddTo(publisher->gameObject());
  ABPageMgr::Instance()->init([this] { isOpen = true; });
  // The menu's music decodes and the renderer compiles its shaders while the bar runs, so that the
  // menu's first frame waits for neither.
  SoundMgr::Instance()->prepare_music(SoundName::BgMusic);
  rr::RenderSystem::current().prepareShaders();
}

void Procedure_PreLoad::onUpdate(rr::fsm::ProcedureOwner& owner, float, float) {
  curProcedureOwner = &owner;
  UI_Loading_Ctrl* loading = _loadingUi.get();
  // The full bar stays until the shaders are ready (they compile beside it): the menu's first frames
  // then compile nothing. After a wait, one more frame of it, drawn by the renderer that took over, sends
  // the pictures the menu shares with it (the font atlas among them) before the menu's first frame.
  if (!loading || !loading->isOver || !isOpen) return;
  if (rr::RenderSystem::current().preparingShaders()) {
    waitedForShaders_ = true;
    return;
  }
  if (std::exchange(waitedForShaders_, false)) return;
  rr::destroy(loading->gameObject());
  changeState<Procedure_Meun>(owner);
  createGameRoot();
}

void Procedure_PreLoad::createGameRoot() {
  auto root = ResMgr::Instance()->GetAssetCache<rr::Template>(kGameRootPath);
  if (!root)
    throw std::runtime_error(std::string("the game root template \"") + kGameRootPath + "\" was not found");
  // Checked before the template is instantiated, so that an unregistered class leaves no root
  // without its component in the scene.
  if (!rr::ComponentRegistry::instance().find(kGameRootClass))
    throw std::runtime_error(std::string("the game root class \"") + kGameRootClass + "\" is not registered");
  rr::instantiate(*root)->addComponent(kGameRootClass);
}

void Procedure_PreLoad::onLeave(rr::fsm::ProcedureOwner&, bool isShutdown) {
  // At shutdown the screens go with the scene.
  if (!isShutdown) UIMgr::Instance()->RemoveAllViews();
}

void Procedure_Meun::onEnter(rr::fsm::ProcedureOwner&) {
  UIMgr::Instance()->ShowUIView("UI_Main", "");
  SoundMgr::Instance()->play_music(SoundName::BgMusic, true);
}

void Procedure_MainGame::onEnter(rr::fsm::ProcedureOwner&) {
  // Has to come before ShowUIView, or it would remove the game screen too.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Game", "");
}
