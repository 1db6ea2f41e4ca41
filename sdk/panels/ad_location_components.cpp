/*
 * Ties ads to a node's enabled state: enabling requests a banner or an interstitial at `pos`,
 * disabling hides the banner, and without an ad manager nothing happens.
 */
#include "sdk/panels/ad_location_components.hpp"

#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

void bannerad::onEnable() {
  if (OrvoUtilsPanels::adManager) OrvoUtilsPanels::adManager->showBannerAd(pos);
}

void bannerad::onDisable() {
  if (OrvoUtilsPanels::adManager) OrvoUtilsPanels::adManager->hideBannerAd();
}

void insterad::onEnable() {
  if (OrvoUtilsPanels::adManager) OrvoUtilsPanels::adManager->showIntersititialAd(pos);
}

}  // namespace OrvoAdComponent
