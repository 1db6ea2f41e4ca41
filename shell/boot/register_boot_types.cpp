// Boot component classes.
#include "shell/boot/register_boot_types.hpp"

#include "engine/assets/data_checks.hpp"
#include "engine/core/component_registry.hpp"
#include "shell/boot/configsstart.hpp"
#include "shell/boot/game_lanch.hpp"
#include "shell/boot/myscripts.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/my_gamemanager.hpp"

// Adds four component classes to the registry under their class names, and a data check that
// requires the template at Procedure_PreLoad::kGameRootPath, the same constant the pre-load
// procedure loads from, so check and load cannot name different paths.
void registerBootTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<GameLanch>("GameLanch");
  registry.add<MyGamemanager>("MyGamemanager");
  registry.add<configsstart>("configsstart");
  registry.add<Myscripts>("Myscripts");
  // The pre-load procedure makes the game root from its template.
  rr::DataCheckRegistry::instance().add(
      "boot.game-root", [](rr::DataCheckReport& r) { r.requiredTemplate(Procedure_PreLoad::kGameRootPath); });
}
