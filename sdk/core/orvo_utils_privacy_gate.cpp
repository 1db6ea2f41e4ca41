// The privacy panel's close gate: whether the panel or the widget is to be shown, the actions that wait
// for the player's consent, and their run when the panel closes.
#include <utility>

#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_utils_core.hpp"
#include "sdk/core/plat_utils.hpp"

namespace OrvoAdComponent {

bool OrvoUtilsCore::isShowPrivacyPanel() {
  if (!openAd) return false;
  // The Oppo, Vivo, Huawei and Honor quick-game flags also give true; none is set in this build.
  bool byDefault = PlatUtils::isDebug() || isPackWeChatToOppo;
  bool show = getConfigBooleanValue("is_privacy_panel", byDefault);
  if (!show) showLog("warn:用户协议弹窗不显示！");
  return show;
}

void OrvoUtilsCore::registerPrivacyPanelCloseEvent(std::function<void()> action) {
  if (isShowPrivacyPanel()) {
    int privacyIsOk = ORVOLocalStorage::getIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, -1);
    showLog("[registerPrivacyPanelCloseEvent] #privacyIsOk=" + std::to_string(privacyIsOk));
    if (privacyIsOk <= 0) {
      privacyPanelCloseEvents.push_back(std::move(action));
      return;
    }
  }
  if (action) action();
}

void OrvoUtilsCore::emitPrivacyEvent() {
  showLog("隐私弹窗关闭！ ");
  // Actions may register again while they run; those wait for the next close.
  for (auto& action : std::exchange(privacyPanelCloseEvents, {}))
    if (action) action();
}

bool OrvoUtilsCore::isShowPrivacyWidget() {
  if (!openAd) return false;
  return getConfigBooleanValue("is_privacy", PlatUtils::isDebug());
}

}  // namespace OrvoAdComponent
