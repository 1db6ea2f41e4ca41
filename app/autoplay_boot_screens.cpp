#include "app/autoplay_boot_screens.hpp"

// Built with the gameplay layer only (subset builds may leave it out).
#if RR_WITH_GAMEPLAY

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "gameplay/autoplay/autoplay_screens.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#if RR_WITH_BOOT
#include "shell/boot/procedures.hpp"
#endif

namespace rr::app {
namespace {

#if RR_WITH_BOOT
// The start area of "UI_Main": "addLevelReset", then the playing procedure, which clears the menu
// and opens the in-game screen; the rest of the start is the in-game screen's (the stand-in's).
class BootAutoplayScreens : public StandInAutoplayScreens {
 public:
  void pressStartArea() override {
    EventMgr::Instance()->Emit(EventName::addLevelReset);
    auto& procedures = ProcedureMgr::Instance();
    if (!procedures.currentProcedure()) return;  // the boot did not get as far as the menu
    try {
      procedures.changeProcedure<Procedure_MainGame>();
    } catch (const std::exception& e) {
      log::warn(format("the playing procedure could not open its screen: {}", e.what()));
    }
  }
};
#endif

}  // namespace

std::unique_ptr<AutoplayScreens> makeAutoplayScreens() {
#if RR_WITH_BOOT
  return std::make_unique<BootAutoplayScreens>();
#else
  return std::make_unique<StandInAutoplayScreens>();
#endif
}

}  // namespace rr::app

#endif  // RR_WITH_GAMEPLAY
