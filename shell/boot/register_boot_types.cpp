// Boot component classes.
#include "shell/boot/register_boot_types.hpp"

#include "engine/core/component_registry.hpp"
#include "shell/boot/configsstart.hpp"
#include "shell/boot/game_lanch.hpp"
#include "shell/boot/myscripts.hpp"
#include "shell/common/my_gamemanager.hpp"

// Enters the boot's component classes in the shared registry under their names, so that code
// holding only a class name can create them.
void registerBootTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<GameLanch>("GameLanch");
  registry.add<MyGamemanager>("MyGamemanager");
  registry.add<configsstart>("configsstart");
  registry.add<Myscripts>("Myscripts");
}
