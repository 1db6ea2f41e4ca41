/*
 * Looks up the two native ad views held by OrvoUtils and turns them into close button paths for a
 * caller to tap. Both lookups give an empty string unless the view exists and is active in the
 * hierarchy.
 */
#include "app/sdk_covers.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"
#include "sdk/orvo_utils.hpp"

namespace rr::app {
namespace {

bool up(const GameObject* view) { return view && view->activeInHierarchy(); }

}  // namespace

std::string sdkCoverClosePath() {
  GameObject* interstitial = OrvoAdComponent::OrvoUtils::_nativeIntersitialAd.get();
  if (!up(interstitial)) return {};
  Transform* close = interstitial->transform()->find("Card/BtnClose");
  return close ? close->gameObject()->path() : interstitial->path();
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
