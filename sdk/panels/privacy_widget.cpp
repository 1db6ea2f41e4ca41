// The privacy widget's button.
#include "sdk/panels/privacy_widget.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/services/orvo_tool.hpp"

namespace OrvoAdComponent {

// Hooks the click handler to one button found among the widget's children; without one the widget
// stays inert.
void PrivacyWidget::awake() {
  if (auto* button = gameObject()->getComponentInChildren<rr::Button>(true))
    button->onClick.addListener([this] { OnBtnClickListener(); });
}

void PrivacyWidget::onDestroy() {
  // Cleared only while it still points here, so destroying an older widget leaves a newer one
  // registered.
  if (OrvoUtilsPanels::_privacyWidget.get() == this) OrvoUtilsPanels::_privacyWidget.reset();
}

void PrivacyWidget::OnBtnClickListener() {
  if (PlatUtils::isAndroid()) {
    // Without a tool the press does nothing on Android, since the return below skips the panel.
    if (OrvoUtilsPanels::orvoTool) OrvoUtilsPanels::orvoTool->jumpPravicy();
    return;
  }
  OrvoUtilsPanels::showPrivacyPanel(true);
}

}  // namespace OrvoAdComponent
