// Opening the chest and more-games pop-ups on the ad canvas.
#include <exception>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/box_page.hpp"
#include "sdk/panels/more_game_page.hpp"

namespace OrvoAdComponent {
namespace {

// Calling an empty std::function throws, and both actions of a pop-up are optional.
void runIfSet(const std::function<void()>& action) {
  if (action) action();
}

// Whether the server lets the pop-up open; an unreadable switch keeps it closed.
bool serverAllows(const char* key) {
  // The default is false, so a switch without a value also keeps the pop-up closed.
  try {
    return OrvoUtils::getConfigBooleanValue(key, false);
  } catch (const std::exception& e) {
    OrvoUtils::showLog(
        rr::format("the switch \"{}\" cannot be read, the pop-up stays closed: {}", key, e.what()),
        OrvoLogType::Error);
    return false;
  }
}

// Both pop-ups share the checks and their texts; the caller waiting on closeCallFunc always continues.
bool mayOpen(const char* kind, const char* switchKey, const std::shared_ptr<rr::Template>& page,
             const std::function<void()>& closeCallFunc) {
  // Debug skips the server's switch but still needs the template, which is tested next.
  if (!PlatUtils::isDebug() && !serverAllows(switchKey)) {
    OrvoUtils::showLog("服务器控制不显示宝箱弹窗！");
    AdDecisionTrail::record(kind, -1, "refused", "config_switch",
                            rr::format("the server's switch {} is off", switchKey), {{switchKey, false}});
    // A refused pop-up counts as closed at once: the close action runs so that a game waiting for
    // it goes on. The reward action is not run.
    runIfSet(closeCallFunc);
    return false;
  }
  if (!page) {
    OrvoUtils::showLog("宝箱预制体不存在！");
    AdDecisionTrail::record(kind, -1, "refused", "no_page", "the SDK object has no template of this pop-up");
    runIfSet(closeCallFunc);
    return false;
  }
  return true;
}

// A new page replaces the open one without running its actions; the template's root must carry the page.
template <class Page>
Page* openPage(const char* kind, rr::Ref<Page>& open, const std::shared_ptr<rr::Template>& prefab,
               const char* component, std::function<void()>&& closeCallFunc,
               std::function<void()>&& rewardCallFunc) {
  // The old page's actions are cleared before the destroy, so nothing in its teardown can call
  // back into the game or grant a reward.
  if (Page* old = open.get()) {
    old->closeCallFunc = nullptr;
    old->rewardCallFunc = nullptr;
    rr::destroy(old->gameObject());
  }
  open.reset();
  rr::GameObject* object = nullptr;
  // A throw leaves `object` null and so joins the path of a template without the page component;
  // both are handled once, below.
  try {
    object = rr::instantiate(prefab, OrvoUtils::GetAdCanvas()->transform());
  } catch (const std::exception& e) {
    OrvoUtils::showLog(rr::format("the {} page cannot be made: {}", component, e.what()), OrvoLogType::Error);
  }
  Page* page = object ? object->getComponent<Page>() : nullptr;
  if (!page) {
    OrvoUtils::showLog(
        rr::format("the {} template has no {} on its root: the pop-up is not shown", component, component),
        OrvoLogType::Error);
    AdDecisionTrail::record(kind, -1, "failed", "no_page", "the pop-up's template does not make its page");
    // An object without the page component would stay on the canvas with nothing to close it, so
    // it is removed.
    if (object) rr::destroy(object);
    // Still valid here, because the actions are moved into the page only after it is known to
    // exist.
    runIfSet(closeCallFunc);
    return nullptr;
  }
  open = page;
  // Set after the page was instantiated, so code that runs while the page is being created cannot
  // count on either action.
  page->closeCallFunc = std::move(closeCallFunc);
  page->rewardCallFunc = std::move(rewardCallFunc);
  AdDecisionTrail::record(kind, -1, "asked", "gates_passed", "the pop-up's page is open on the ad canvas");
  return page;
}

// Null when there is no SDK instance or the field is unset; mayOpen reports both as a missing
// page.
std::shared_ptr<rr::Template> pageTemplate(std::shared_ptr<rr::Template> OrvoUtils::*field) {
  return OrvoUtils::instance ? OrvoUtils::instance.get()->*field : nullptr;
}

}  // namespace

// mayOpen borrows the close action and runs it on refusal. When it agrees, the action is still
// intact and moves on to openPage, so a pop-up that fails to open runs it once, in one of the two
// places.
void OrvoUtils::showBoxPage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  std::shared_ptr<rr::Template> prefab = pageTemplate(&OrvoUtils::boxPagePrefab);
  if (!mayOpen("box_page", "isBoxPage", prefab, closeCallFunc)) return;
  openPage("box_page", _boxPage, prefab, "BoxPage", std::move(closeCallFunc), std::move(rewardCallFunc));
}

// Same path as showBoxPage with its own switch, template and reference, so opening this page does
// not replace an open chest page.
void OrvoUtils::showMoreGamePage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc) {
  std::shared_ptr<rr::Template> prefab = pageTemplate(&OrvoUtils::moreGamePagePrefab);
  if (!mayOpen("more_game_page", "isMoreGamePage", prefab, closeCallFunc)) return;
  openPage("more_game_page", _moreGamePage, prefab, "MoreGamePage", std::move(closeCallFunc),
           std::move(rewardCallFunc));
}

}  // namespace OrvoAdComponent
