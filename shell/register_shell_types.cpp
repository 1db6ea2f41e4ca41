// Shell component classes.
#include "shell/register_shell_types.hpp"

#include "engine/core/component_registry.hpp"
#include "shell/common/debug_mgr.hpp"
#include "shell/common/motion_mgr.hpp"
#include "shell/resources/shell_data_checks.hpp"

// Puts the two scene components into the engine's registry under their text names, then has the
// shell's data checks registered.
void registerShellTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<DebugMgr>("DebugMgr");
  registry.add<MotionMgr>("MotionMgr");
  registerShellDataChecks();
}
