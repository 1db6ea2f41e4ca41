#include "app/sdk_covers.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/box_page.hpp"
#include "sdk/panels/more_game_page.hpp"

namespace rr::app {
namespace {

bool up(const GameObject* view) { return view && view->activeInHierarchy() && !view->destroyRequested(); }

// A covering view and the node a player taps to get past it.
struct Cover {
  GameObject* view = nullptr;
  Transform* pass = nullptr;
};

// The views on the SDK canvas draw in child order: the last one is on top.
bool above(const GameObject* a, const GameObject* b) {
  if (!b) return true;
  if (a->transform()->parent() != b->transform()->parent()) return false;
  return a->transform()->siblingIndex() > b->transform()->siblingIndex();
}

template <class Page>
GameObject* pageObject(const Ref<Page>& page) {
  return page ? page->gameObject() : nullptr;
}

}  // namespace

std::string sdkCoverClosePath() {
  using OrvoAdComponent::OrvoUtils;
  Cover covers[3];
  if (GameObject* interstitial = OrvoUtils::_nativeIntersitialAd.get())
    covers[0] = {interstitial, interstitial->transform()->find("Card/BtnClose")};
  // The chest pop-up has no close button: a player fills its bar with its button, and it closes itself.
  if (GameObject* chest = pageObject(OrvoUtils::_boxPage))
    covers[1] = {chest, OrvoUtils::_boxPage->Btn ? OrvoUtils::_boxPage->Btn->transform() : nullptr};
  if (GameObject* games = pageObject(OrvoUtils::_moreGamePage))
    covers[2] = {games, OrvoUtils::_moreGamePage->BtnClose ? OrvoUtils::_moreGamePage->BtnClose->transform()
                                                           : nullptr};
  const Cover* top = nullptr;
  for (const Cover& cover : covers)
    if (up(cover.view) && (!top || above(cover.view, top->view))) top = &cover;
  if (!top) return {};
  return top->pass ? top->pass->gameObject()->path() : top->view->path();
}

std::string sdkBannerClosePathAt(float x, float y) {
  GameObject* banner = OrvoAdComponent::OrvoUtils::_nativeBannerAd.get();
  if (!up(banner)) return {};
  Graphic* hit = CanvasSystem::of(*banner).raycast({x, y});
  if (!hit) return {};
  bool inBanner = false;
  // Climbs from the hit graphic through its parents, so a hit on a nested child counts as the
  // banner too.
  for (Transform* t = hit->transform(); t && !inBanner; t = t->parent()) inBanner = t == banner->transform();
  if (!inBanner) return {};
  Transform* close = banner->transform()->find("Content/BtnClose");
  return close ? close->gameObject()->path() : std::string();
}

}  // namespace rr::app
