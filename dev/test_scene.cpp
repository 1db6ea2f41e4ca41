// The more-games widget at scale 0.8, left 0, top 400 under the object; the button reloads scene 0.
#include "dev/test_scene.hpp"

#include "engine/core/engine.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/orvo_utils.hpp"

void TestScene::awake() {
  OrvoAdComponent::OrvoAdParame param(transform(), 0, 400, -1, -1, 0.8f);
  OrvoAdComponent::OrvoUtils::showMoreGamesWidget(&param);
}

void TestScene::onBtnClickListener() { rr::Engine::current().reloadStartScene(); }
