// The more-games widget, the game club (an editor placeholder; the club belongs to the WeChat host) and the
// recommend page, which no platform of this build has.
#include <exception>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/log/format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/more_game_page.hpp"

namespace OrvoAdComponent {
namespace {

// An unreadable switch counts as its default, logged with its key.
bool configSwitch(const char* key, bool defaultValue) {
  // Reading can throw, and the exception is stopped here so that a bad value does not break the
  // caller's screen. The outcome depends on the caller's default: a broken "isGameClub" counts as
  // on, a broken "is_more_game" as off.
  try {
    return OrvoUtils::getConfigBooleanValue(key, defaultValue);
  } catch (const std::exception& e) {
    OrvoUtils::showLog(rr::format("the switch \"{}\" cannot be read, it counts as {}: {}", key,
                                  defaultValue ? "true" : "false", e.what()),
                       OrvoLogType::Error);
    return defaultValue;
  }
}

// True, with a log line, just when the switch reads as false. A missing or unreadable switch
// leaves the club on, because the default is true.
bool gameClubSwitchedOff() {
  if (configSwitch("isGameClub", true)) return false;
  OrvoUtils::showLog("服务器控制不显示微信游戏圈！");
  return true;
}

// Side length shared by the widget and its label, so the centred text lines up with the square.
constexpr float kGameClubSize = 100;

// Builds the placeholder in code, so it needs no template: a square image with a text child. The
// caller positions it and keeps the reference.
rr::GameObject* makeGameClubPlaceholder() {
  // Looked up once and set on both objects, because the label is a separate object with a layer of
  // its own.
  const int uiLayer = rr::LayerMask::nameToLayer("UI");
  rr::GameObject* widget = rr::GameObject::createWith<rr::RectTransform>("GameClubWidget");
  widget->setLayer(uiLayer);
  // The cast holds because createWith made the object with a RectTransform.
  auto* rect = static_cast<rr::RectTransform*>(widget->transform());
  rect->setSizeDelta({kGameClubSize, kGameClubSize});
  widget->addComponent<rr::UiImage>();
  rr::GameObject* label = rr::GameObject::createWith<rr::RectTransform>("Label", widget->transform());
  label->setLayer(uiLayer);
  auto* labelRect = static_cast<rr::RectTransform*>(label->transform());
  labelRect->setSizeDelta({kGameClubSize, kGameClubSize});
  labelRect->setLocalScale({1, 1, 1});
  auto* text = label->addComponent<rr::Text>();
  text->setFont(rr::loadResource<rr::Font>("Fonts/SIMHEI"));
  text->setAlignment(rr::TextAnchor::MiddleCenter);
  text->setColor({0, 0, 0, 1});
  text->setFontSize(30);
  text->setText("游戏圈");
  return widget;
}

}  // namespace

// The order of the tests matters. Before the common initialisation the answer is false without a
// log line; in debug it is true without asking the server; on Android the switch decides; other
// platforms get false.
bool OrvoUtils::isShowMoreGamesWidget() {
  if (!checkCommonIsInit()) return false;
  if (PlatUtils::isDebug()) return true;
  if (PlatUtils::isAndroid() && configSwitch("is_more_game", false)) return true;
  showLog("warn:更多游戏挂件组件不显示！");
  return false;
}

void OrvoUtils::showMoreGamesWidget(OrvoAdParame* param) {
  if (!openAd) return;
  // Logged before the null check, so the text has to cope with a null `param` itself.
  showLog("showMoreGamesWidget #adParame=" + (param ? param->ToString() : std::string("null")));
  if (!param) {
    showLog("erro , 传入节点的参数异常", OrvoLogType::Error);
    return;
  }
  if (!isShowMoreGamesWidget()) return;
  OrvoUtils* sdk = instance.get();
  if (!sdk || !sdk->moreGamesWidgetPrefab) {
    showLog("erro , 更多游戏挂件预制体不存在！", OrvoLogType::Error);
    return;
  }
  // The old widget goes just after all checks have passed, so a refused call leaves the visible
  // one in place. If making the new one fails below, no widget remains and the reference is
  // already empty.
  if (MoreGameWidget* live = _moreGamesWidget.get()) rr::destroy(live->gameObject());
  _moreGamesWidget.reset();
  // Without a parent in the record the widget goes onto the ad canvas.
  rr::Transform* parent = param->parent ? param->parent.get() : GetAdCanvas()->transform();
  rr::GameObject* view = nullptr;
  // A template that cannot be instantiated is logged and ends the call; the exception does not
  // reach the game.
  try {
    view = rr::instantiate(sdk->moreGamesWidgetPrefab, parent);
  } catch (const std::exception& e) {
    showLog(std::string("erro , ") + e.what(), OrvoLogType::Error);
    return;
  }
  _moreGamesWidget = view->getComponent<MoreGameWidget>();
  if (!_moreGamesWidget) showLog("the more-games widget template has no MoreGameWidget", OrvoLogType::Error);
  setNodeTransform(view->transform(), *param, false);
}

// Harmless when no widget is live: the destroy is skipped and the reset changes nothing.
void OrvoUtils::hideMoreGamesWidget() {
  if (!openAd) return;
  showLog("warn:隐藏更多游戏挂件！");
  if (MoreGameWidget* live = _moreGamesWidget.get()) rr::destroy(live->gameObject());
  _moreGamesWidget.reset();
}

// Shows the placeholder in debug. On other platforms it makes no view and just logs when the
// server has switched the club off.
void OrvoUtils::ShowGameClubWidget(OrvoAdParame* param) {
  if (!openAd) return;
  // Comes before the parameter check, so in debug a call with a null `param` still removes the
  // previous placeholder.
  HideGameClubWidget();
  if (!PlatUtils::isDebug()) {
    // Called for its log line; the result makes no difference here because the method returns
    // either way.
    gameClubSwitchedOff();
    return;
  }
  if (!param) {
    showLog("ShowGameClubWidget debug: parame is null");
    return;
  }
  rr::GameObject* widget = makeGameClubPlaceholder();
  // HideGameClubWidget finds the placeholder through this reference, so it must be set for each
  // one made.
  _gameClubWidget = widget;
  setNodeTransform(widget->transform(), *param, false);
  // A stand-in for the host's own button: drawn under the screen's parts, it never hides one of them.
  widget->transform()->setAsFirstSibling();
  showLog("显示编辑器游戏圈挂件");
}

void OrvoUtils::HideGameClubWidget() {
  // Placeholders are made in debug alone, so there is nothing to remove elsewhere.
  if (!PlatUtils::isDebug()) return;
  if (rr::GameObject* widget = _gameClubWidget.get()) rr::destroy(widget);
  _gameClubWidget.reset();
}

// Opens no page; its effect is the log line when the server's switch is off.
void OrvoUtils::ShowGameClubPage() {
  if (!openAd) return;
  gameClubSwitchedOff();
}

void OrvoUtils::ShowRecommendPage() {}

}  // namespace OrvoAdComponent
