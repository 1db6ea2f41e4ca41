// TestScene puts the SDK's more-games widget under its object at scale 0.8, 400 from the top.
#include <gtest/gtest.h>

#include "dev/test_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/more_game_page.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"
#include "tests/sdk/support/sdk_object.hpp"

namespace OrvoAdComponent {
namespace {

class TestSceneTest : public test::AdManagerTest {};

TEST_F(TestSceneTest, ShowsTheMoreGamesWidgetUnderItself) {
  // The prefab, the manager and the init flag are all set up before TestScene is added, so they
  // are in place when it looks for them.
  test::giveSdkObject({{&OrvoUtils::moreGamesWidgetPrefab, "OrvoConfig/Prefabs/MoreGameWidget"}});
  makeManager("{}", false);
  OrvoUtils::commonIsInit = true;
  rr::GameObject* root = rr::GameObject::createWith<rr::RectTransform>("TestRoot");
  root->addComponent<rr::Canvas>()->refresh();
  root->addComponent<TestScene>();
  // No frame runs after addComponent, so the widget has to exist by the time that call returns.
  // ASSERT stops the test here, as the next line dereferences it.
  ASSERT_TRUE(OrvoUtils::_moreGamesWidget);
  rr::Transform* widget = OrvoUtils::_moreGamesWidget->transform();
  EXPECT_EQ(widget->parent(), root->transform());
  EXPECT_FLOAT_EQ(widget->localScale().x, 0.8f);
}

}  // namespace
}  // namespace OrvoAdComponent
