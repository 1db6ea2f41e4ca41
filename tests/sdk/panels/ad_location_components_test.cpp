// bannerad and insterad: an ad while their node is enabled; disabling a bannerad node hides whatever
// banner shows, whatever its location.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "sdk/panels/ad_location_components.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"

namespace OrvoAdComponent {
namespace {

class AdLocationTest : public test::AdManagerTest {};

TEST_F(AdLocationTest, BannerWhileEnabledAndAnyBannerHiddenWhenDisabled) {
  OrvoAdManager& manager = makeManager();
  rr::GameObject* object = rr::GameObject::create("Slot");
  object->setActive(false);
  object->addComponent<bannerad>()->pos = 3;
  object->setActive(true);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示Banner广告 #location=3"));
  manager.showBannerAd(7);  // another location's banner now shows
  object->setActive(false);
  EXPECT_EQ(logs.count("[OrvoCommon]:隐藏Banner广告"), 1u);
}

TEST_F(AdLocationTest, InterstitialEachTimeTheNodeIsEnabled) {
  makeManager();
  rr::GameObject* object = rr::GameObject::create("Slot");
  object->setActive(false);
  object->addComponent<insterad>()->pos = 5;
  object->setActive(true);
  object->setActive(false);
  object->setActive(true);
  EXPECT_EQ(logs.count("[OrvoCommon]:展示插屏广告 #location=5"), 2u);
  EXPECT_EQ(logs.count("[OrvoCommon]:隐藏Banner广告"), 0u);
}

}  // namespace
}  // namespace OrvoAdComponent
