// The game's four procedures: launch, pre-load (loading screen), menu, and the playing procedure.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/fsm/procedure.hpp"
#include "shell/framework/singleton.hpp"

class UI_Loading_Ctrl;

// The procedure manager of the framework, reached as a plain singleton.
using ProcedureMgr = BaseManager<rr::fsm::ProcedureManager>;

class Procedure_Launch : public rr::fsm::ProcedureBase {
 public:
  void onEnter(rr::fsm::ProcedureOwner& owner) override;
  // The first frame after entering moves on to the pre-load.
  void onUpdate(rr::fsm::ProcedureOwner& owner, float elapse, float realElapse) override;
};

class Procedure_PreLoad : public rr::fsm::ProcedureBase {
 public:
  // The loading screen's controller while it is shown; none when the screen has another controller.
  rr::Ref<UI_Loading_Ctrl> _loadingUi;
  int LoginType = 0;
  std::vector<std::string> LoadList;
  int MaxProload = 0;
  int CurrLoadNum = 0;
  // The page manager reported its initialisation done.
  bool isOpen = false;
  rr::fsm::ProcedureOwner* curProcedureOwner = nullptr;

  // Resource path of the playing scene's root, and the class its root component is added by.
  static constexpr const char* kGameRootPath = "GameRoot";
  static constexpr const char* kGameRootClass = "GameRootCtrl";

  void onEnter(rr::fsm::ProcedureOwner& owner) override;
  // Once the bar is full: the loading screen goes, the menu procedure follows, then the game root
  // is made behind the menu.
  void onUpdate(rr::fsm::ProcedureOwner& owner, float elapse, float realElapse) override;
  void onLeave(rr::fsm::ProcedureOwner& owner, bool isShutdown) override;

 private:
  bool waitedForShaders_ = false;
  void createGameRoot();
};

class Procedure_Meun : public rr::fsm::ProcedureBase {
 public:
  void onEnter(rr::fsm::ProcedureOwner& owner) override;
};

class Procedure_MainGame : public rr::fsm::ProcedureBase {
 public:
  void onEnter(rr::fsm::ProcedureOwner& owner) override;
};
