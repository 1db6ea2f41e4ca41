// The SDK's component classes by name.
#include "sdk/register_sdk_types.hpp"

#include "engine/core/component_registry.hpp"
#include "sdk/panels/log_view.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/services/language_utils.hpp"
#include "sdk/services/tool_utils.hpp"

namespace OrvoAdComponent {

void registerSdkTypes() {
  auto& r = rr::ComponentRegistry::instance();
  r.add<OrvoUtils>("OrvoUtils");
  r.add<LogView>("LogView");
  r.add<OrvoTimer>("OrvoTimer");
  r.add<LanguageUtils>("LanguageUtils");
  r.add<ToolUtils>("ToolUtils");
}

}  // namespace OrvoAdComponent
