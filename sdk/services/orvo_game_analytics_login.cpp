// Log-in: the editor's immediate answer and the closing steps that open the server-init gate.
#include "sdk/services/orvo_utils_services.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"

namespace OrvoAdComponent {

void OrvoGameAnalytics::login(LoginCallback callBackFunc) {
  if (!OrvoUtilsServices::openAd) return;
  OrvoUtilsServices::showLog("调用登录接口");
  if (PlatUtils::isDebug()) {
    if (callBackFunc) callBackFunc(true, "");
    runClosingSteps();
    return;
  }
  // Only the editor's tool starts a log-in in this build (Android takes its configuration from the Java
  // side). The exchange with the publisher's server, which a mini-game host's tool would start, is built
  // on the reporting layer's requests and lands with it.
}

void OrvoGameAnalytics::runClosingSteps() {
  // The privacy panel and its close gate take over here once they exist: showPrivacyPanel(false), then
  // registerPrivacyPanelCloseEvent(emitServerInit). Until then the gate opens as it does when no panel is
  // to be shown.
  OrvoUtilsServices::emitServerInit();
}

}  // namespace OrvoAdComponent
