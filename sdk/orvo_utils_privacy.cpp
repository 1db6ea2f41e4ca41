// The consent panel and the privacy widget, built from the SDK object's templates on the SDK canvas.
#include <utility>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/privacy_panel.hpp"
#include "sdk/panels/privacy_widget.hpp"
#include "sdk/panels/sdk_view.hpp"

namespace OrvoAdComponent {
namespace {

// Returns -1 when nothing is stored. showPrivacyPanel treats values above 0 as consent, so 0 and
// -1 both lead to the panel.
int storedConsent() { return ORVOLocalStorage::getIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, -1); }

// The first text view at or below `root`, depth first.
rr::Text* firstText(rr::GameObject* root) {
  // The root's own text wins over its children's, and the first child branch that holds a text
  // ends the search. Null means that there is no text in the whole subtree.
  if (auto* text = root->getComponent<rr::Text>()) return text;
  for (rr::Transform* child : root->transform()->children())
    if (rr::Text* text = firstText(child->gameObject())) return text;
  return nullptr;
}

}  // namespace

// Serves two callers. A click on the widget shows the panel whatever was stored; the start-up path
// first asks isShowPrivacyPanel and then the stored consent.
void OrvoUtilsCore::showPrivacyPanel(bool isWidgetClick) {
  if (!openAd) return;
  if (isWidgetClick) {
    showLog("手动点击隐私挂件,展示隐私协议内容");
  } else {
    if (!isShowPrivacyPanel()) return;
    int privacyIsOk = storedConsent();
    showLog("[showPrivacyPanel] #privacyIsOk=" + std::to_string(privacyIsOk));
    if (privacyIsOk > 0) {
      // Consent was given earlier, so the event is raised without a panel; whoever waits for it
      // can continue.
      emitPrivacyEvent();
      return;
    }
  }
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->privacyPanelPrefab) {
    showLog("隐私协议弹窗预制体不存在！", OrvoLogType::Error);
    return;
  }
  // The checks above come first, so a missing template does not close a panel that is open.
  if (OrvoUtils::_privacyPanel) rr::destroy(OrvoUtils::_privacyPanel->gameObject());
  OrvoUtils::_privacyPanel.reset();
  rr::GameObject* canvas = OrvoUtils::GetAdCanvas();
  rr::GameObject* view = makeSdkView(sdk->privacyPanelPrefab, canvas->transform());
  if (!view) return;
  auto* panel = view->getComponent<PrivacyPanel>();
  if (!panel) {
    showLog("隐私协议弹窗预制体不存在！ (its root has no PrivacyPanel)", OrvoLogType::Error);
    // Without its component the view could not be tracked by _privacyPanel, so it is removed at
    // once.
    rr::destroy(view);
    return;
  }
  // Set before the view is activated below, so code that runs on activation already sees how the
  // panel was opened.
  panel->isWidgetClick = isWidgetClick;
  view->transform()->setLocalScale({1, 1, 1});
  view->transform()->setLocalPosition({0, 0, 0});
  view->setActive(true);
  OrvoUtils::_privacyPanel = panel;
}

void OrvoUtils::showPrivacyWidget(OrvoAdParame* adParame) {
  if (!openAd) return;
  // The null test inside the text is needed because the check for a null record follows this line.
  showLog("ShowPrivacyWidget #adParame=" + (adParame ? adParame->ToString() : std::string("null")));
  if (!adParame) {
    showLog("erro , 传入节点的参数异常", OrvoLogType::Error);
    return;
  }
  if (!isShowPrivacyWidget()) return;
  OrvoUtils* sdk = OrvoUtils::instance.get();
  if (!sdk || !sdk->privacyWidgetPrefab) {
    showLog("erro , 隐私协议挂件预制体不存在！", OrvoLogType::Error);
    return;
  }
  if (_privacyWidget) rr::destroy(_privacyWidget->gameObject());
  _privacyWidget.reset();
  // The record's own parent takes precedence; the ad canvas is the fallback.
  rr::Transform* parent = adParame->parent ? adParame->parent.get() : GetAdCanvas()->transform();
  rr::GameObject* view = makeSdkView(sdk->privacyWidgetPrefab, parent);
  if (!view) return;
  view->setActive(true);
  _privacyWidget = view->getComponent<PrivacyWidget>();
  setNodeTransform(view->transform(), *adParame, false);
  rr::Text* label = firstText(view);
  // A template without a text still gives a visible, placed widget; just the colour and caption
  // are skipped.
  if (!label) {
    rr::log::warn("未找到隐私协议Text组件");
    return;
  }
  rr::Color color = adParame->color;
  // A colour whose four channels are all practically zero counts as not set and becomes opaque
  // black, since (0, 0, 0, 0) would make the text invisible. Black given as (0, 0, 0, 1) sums to 1
  // and is used as it is.
  float squared = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
  label->setColor(squared < 1e-10f ? rr::Color{0, 0, 0, 1} : color);
  // Any language other than "zh" gets the English caption.
  label->setText(curLanguage() == "zh" ? "《隐私协议》" : "<<Privacy Policy>>");
}

// Can be called with no widget showing; the reference is tested before the destroy.
void OrvoUtils::hidePrivacyWidget() {
  if (!openAd) return;
  showLog("隐藏隐私协议挂件！");
  if (_privacyWidget) rr::destroy(_privacyWidget->gameObject());
  _privacyWidget.reset();
}

}  // namespace OrvoAdComponent
