// Screen controller classes.
#include "screens/register_screens_types.hpp"

#include "engine/core/component_registry.hpp"
#include "screens/ui_loading_ctrl.hpp"

void registerScreensTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<UI_Loading_Ctrl>("UI_Loading_Ctrl");
}
