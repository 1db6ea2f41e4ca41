// Boot order and the per-frame step of the procedure machine.
#include "shell/boot/game_lanch.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/fsm/procedure.hpp"
#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/text/number_text.hpp"
#include "screens/back_key.hpp"
#include "screens/ui_main_ctrl.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/debugger.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/resources/ab_page_mgr.hpp"
#include "shell/resources/res_mgr.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "toolkit/my_tool.hpp"

using OrvoAdComponent::OrvoUtils;

std::optional<int> GameLanch::ParseLevelInterval(std::string_view text) { return rr::text::parseInt32(text); }

void GameLanch::SetLevelIntervalFromServer(const std::string& text) {
  if (std::optional<int> value = ParseLevelInterval(text)) {
    interLevel_showRecomandAd = *value;
    return;
  }
  Debugger::LogWarning(
      rr::format("interLevel_showRecomandAd: the server value \"{}\" is not a whole number; keeping {}", text,
                 interLevel_showRecomandAd));
}

void GameLanch::awake() {
  if (!registerInstance()) {
    // The start scene was loaded again: the SDK drops the scene's new copy of its object.
    OrvoUtils::LaunchAdCompent();
    return;
  }
  rr::dontDestroyOnLoad(gameObject());
  Debugger::SetOnDevice(rr::Device::platform() == rr::PlatformKind::Android);
  if (MyGamemanager::isClearGameData) {
    rr::PreferenceStore::shared().deleteAll();
    rr::PreferenceStore::shared().save();
  }
  OrvoUtils::LaunchAdCompent();
  OrvoUtils::registerServerInitEvent(
      [] { SetLevelIntervalFromServer(OrvoUtils::getConfigStrValue("interLevel_showRecomandAd", "5")); });
  rr::Input::setMultiTouchEnabled(false);
  MyTool::isChineseLanguage = [] { return MyGamemanager::language == Language::Chinese; };
  GameLocalMgr::Instance().GetFromLocal();
  AddManager<ResMgr>();
  AddManager<SoundMgr>();
  AddManager<EventMgr>();
  AddManager<UIMgr>();
  AddManager<LocalizationMgr>();
  AddManager<ABPageMgr>();
  UIMgr::Instance()->init();
  StartProcedures();
}

void GameLanch::StartProcedures() {
  std::vector<std::unique_ptr<rr::fsm::ProcedureBase>> procedures;
  procedures.push_back(std::make_unique<Procedure_Launch>());
  procedures.push_back(std::make_unique<Procedure_PreLoad>());
  procedures.push_back(std::make_unique<Procedure_Meun>());
  procedures.push_back(std::make_unique<Procedure_MainGame>());
  ProcedureMgr::Instance().initialize(std::move(procedures));
  UI_Main_Ctrl::EnterMainGame = [] { ProcedureMgr::Instance().changeProcedure<Procedure_MainGame>(); };
  UI_Main_Ctrl::RecommendInterval = [] { return interLevel_showRecomandAd; };
  ProcedureMgr::Instance().startProcedure<Procedure_Launch>();
}

void GameLanch::update() {
  // A procedure that fails leaves the game without its screens or its playing scene: there is no
  // way on, so the run ends with the reason instead of stepping a broken machine for ever.
  try {
    ProcedureMgr::Instance().update(1, 1);
  } catch (const std::exception& e) {
    rr::fsm::ProcedureBase* current = ProcedureMgr::Instance().currentProcedure();
    rr::Engine::current().fail(
        rr::format("{}: {}", current ? rr::fsm::typeName(typeid(*current)) : "GameLanch", e.what()));
  }
  BackKey::update();
}

void GameLanch::onDestroy() {
  // The machine belongs to the live boot; its procedures must not outlive the scene they work on.
  if (instance_.get() == this) ProcedureMgr::Instance().shutdown();
}
