// The promotion entries: the cross-promotion icon's swing bursts and rest, its taps; the more-games widget
// (shown only once the server configuration is in, one at a time, its tap); the editor's game-club
// placeholder and the game-club switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/panels/more_game_page.hpp"
#include "sdk/panels/recomment_icon.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"
#include "tests/sdk/support/sdk_object.hpp"

namespace OrvoAdComponent {
namespace {

// Makes the swinging icon straight from its template, and the widgets through OrvoUtils as a game
// would. The widgets hang on menu(), whose fixed size is what their expected positions are worked
// out from.
class PromotionTest : public test::AdManagerTest {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.tick(1.0 / 60.0);
  }
  RecommentIcon* makeIcon() {
    rr::GameObject* icon = rr::instantiate(rr::loadResource<rr::Template>("OrvoConfig/Prefabs/RecommentIcon"),
                                           OrvoUtils::GetAdCanvas()->transform());
    return icon->getComponent<RecommentIcon>();
  }
  // Euler angles come back from 0 to 360, so a swing to -2 degrees reads as 358. Values over 180
  // are folded down to give the signed angle. It is the background that turns, not the icon's
  // root.
  static float angle(RecommentIcon* icon) {
    float z = icon->backGround->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  rr::Transform* menu() {
    // Made on first use, so tests without widgets leave the canvas empty. The canvas must be able
    // to exist by then.
    if (!menu_) {
      menu_ = rr::GameObject::createWith<rr::RectTransform>("Menu", OrvoUtils::GetAdCanvas()->transform());
      // Half of this size gives the edges used in the position checks: 540 to either side and 960
      // up or down from the centre.
      static_cast<rr::RectTransform*>(menu_->transform())->setSizeDelta({1080, 1920});
    }
    return menu_->transform();
  }
  rr::GameObject* menu_ = nullptr;
};

TEST_F(PromotionTest, TheIconSwingsSixTimesAndRestsUprightForFiveSeconds) {
  RecommentIcon* icon = makeIcon();
  std::vector<float> angles;
  // Half a swing down, then five and a half swings of eight frames: 44 frames to the sixth count.
  for (int i = 0; i < 60 && icon->isRotate; ++i) {
    // The loop stops at 60 frames even if the burst does not end, so a broken icon fails the
    // checks below instead of hanging the run.
    frames(1);
    angles.push_back(angle(icon));
  }
  // The picture turns 2 degrees a frame and reverses at 4 degrees to either side, so one full
  // swing takes eight frames.
  const std::vector<float> firstSwing{-2, -4, -2, 0, 2, 4, 2, 0};
  // The loop below indexes by the expected list, so a shorter recording has to stop the test here.
  ASSERT_GE(angles.size(), firstSwing.size());
  for (std::size_t i = 0; i < firstSwing.size(); ++i) EXPECT_NEAR(angles[i], firstSwing[i], 1e-3) << i;
  EXPECT_FALSE(icon->isRotate) << "six swings end the burst";
  EXPECT_EQ(icon->count, RecommentIcon::kSwingsPerBurst);
  EXPECT_NEAR(angles.back(), -4, 1e-3);
  // The lower end is reached on frame 2 and then once every eight frames: 2 + 5 x 8 = 42 is the
  // sixth time, and there the burst ends.
  EXPECT_EQ(angles.size(), 42u);
  for (float a : angles) EXPECT_LE(std::abs(a), 4.0f + 1e-3f);
  // From -4 degrees the way back takes two frames at that speed, and the third is spare.
  frames(3);
  EXPECT_NEAR(angle(icon), 0, 1e-3) << "it comes back upright and rests there";
  const float restFrames = RecommentIcon::kRestSeconds * 60;
  // Five seconds are 300 frames. This stops at 293 counting the three above, just before the rest
  // ends, and the next 20 go past it.
  frames(static_cast<int>(restFrames) - 10);
  EXPECT_FALSE(icon->isRotate);
  EXPECT_NEAR(angle(icon), 0, 1e-3);
  frames(20);
  EXPECT_TRUE(icon->isRotate) << "the next burst starts after the rest";
  // The count starts again with the new burst, or the icon would stop at once.
  EXPECT_LT(icon->count, RecommentIcon::kSwingsPerBurst);
}

TEST_F(PromotionTest, AnIconDestroyedDuringItsRestLeavesNoTimerBehind) {
  RecommentIcon* icon = makeIcon();
  frames(1);
  while (icon->isRotate) frames(1);
  // The id is read while the icon still exists, because it cannot be asked for after the
  // destruction.
  const int timer = icon->restTimer();
  // Shows that the rest timer is really running, so its absence later means that it was removed.
  ASSERT_NE(OrvoTimer::GetTimer(timer), nullptr);
  rr::destroy(icon->gameObject());
  frames(1);
  EXPECT_EQ(OrvoTimer::GetTimer(timer), nullptr);
  // Six seconds outlast the five-second rest, so a callback left behind would have fired by the
  // end.
  frames(6 * 60);  // nothing runs on the gone icon
}

TEST_F(PromotionTest, TheIconsButtons) {
  RecommentIcon* icon = makeIcon();
  frames(1);
  EXPECT_EQ(icon->txtTitle->text(), "Sky Tracks");
  // No game id is set yet: the tap is logged, but there is nowhere to jump to.
  icon->onButtonNamed("BtnDownLoad");
  EXPECT_TRUE(logs.contains("点击了互推"));
  EXPECT_TRUE(logs.contains("未设置跳转小游戏的appID"));
  EXPECT_FALSE(logs.contains("跳转到小游戏"));
  // Emptied so that the jump found below can come from the second tap alone.
  logs.clear();
  icon->gameId = "wx1234";
  icon->onButtonNamed("BtnHideDownLoad");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:跳转到小游戏 #gameId：wx1234"));
  icon->onButtonNamed("BtnClose");
  // Closing hides the background and leaves the icon's object active. That is why switching the
  // object off and on can bring the picture back.
  EXPECT_FALSE(icon->backGround->activeSelf());
  icon->gameObject()->setActive(false);
  icon->gameObject()->setActive(true);
  EXPECT_TRUE(icon->backGround->activeSelf()) << "enabled again, the icon shows its picture";
}

TEST_F(PromotionTest, TheMoreGamesWidgetWaitsForTheServerAndIsOneOfAKind) {
  test::giveSdkObject({{&OrvoUtils::moreGamesWidgetPrefab, "OrvoConfig/Prefabs/MoreGameWidget"}});
  // Leaves the SDK not yet initialised, which is the state the refusal below depends on.
  makeManager("{}", false);
  OrvoAdParame param(menu(), 0, 1200, -1, -1, 0.8f);
  OrvoUtils::showMoreGamesWidget(&param);
  frames(1);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件未初始化成功！"));
  EXPECT_FALSE(OrvoUtils::_moreGamesWidget);
  OrvoUtils::commonIsInit = true;
  OrvoUtils::showMoreGamesWidget(&param);
  // Kept for comparing addresses and not to be dereferenced later: the next call replaces this
  // widget. No frame runs between the two calls, so both exist for a moment.
  MoreGameWidget* first = OrvoUtils::_moreGamesWidget.get();
  OrvoUtils::showMoreGamesWidget(&param);
  frames(1);
  ASSERT_TRUE(OrvoUtils::_moreGamesWidget);
  EXPECT_NE(OrvoUtils::_moreGamesWidget.get(), first);
  EXPECT_EQ(engine.scene().findObjectsOfType<MoreGameWidget>().size(), 1u);
  rr::Transform* widget = OrvoUtils::_moreGamesWidget->transform();
  EXPECT_EQ(widget->parent(), menu());
  EXPECT_FLOAT_EQ(widget->localScale().x, 0.8f);
  // The margin of 0 puts the left edge on the parent's. Half the scaled width is 0.8 x 170 / 2 =
  // 68, so the centre lies at -472.
  EXPECT_FLOAT_EQ(widget->localPosition().x, -540 + 0.8f * 170 / 2);
  // Measured down from the top edge: 960 - 80 - 1200 = -320. The two margins given as -1 play no
  // part in the position.
  EXPECT_FLOAT_EQ(widget->localPosition().y, 960 - 0.8f * 200 / 2 - 1200);
  OrvoUtils::_moreGamesWidget->gameObject()->getComponentInChildren<rr::Button>()->press();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:点击了更多游戏挂件"));
  OrvoUtils::showMoreGamesWidget(nullptr);
  EXPECT_TRUE(logs.contains("erro , 传入节点的参数异常"));
  OrvoUtils::hideMoreGamesWidget();
  frames(1);
  EXPECT_FALSE(OrvoUtils::_moreGamesWidget);
  EXPECT_TRUE(engine.scene().findObjectsOfType<MoreGameWidget>().empty());
}

TEST_F(PromotionTest, OnAndroidTheMoreGamesWidgetFollowsItsSwitch) {
  useAndroid();
  test::giveSdkObject({{&OrvoUtils::moreGamesWidgetPrefab, "OrvoConfig/Prefabs/MoreGameWidget"}});
  makeManager("{}");
  // On Android an empty configuration means no widget and the switch has to be true, whereas the
  // editor showed one under the same "{}".
  EXPECT_FALSE(OrvoUtils::isShowMoreGamesWidget());
  EXPECT_TRUE(logs.contains("warn:更多游戏挂件组件不显示！"));
  setConfig(R"({"is_more_game": true})");
  EXPECT_TRUE(OrvoUtils::isShowMoreGamesWidget());
}

TEST_F(PromotionTest, TheEditorShowsAGameClubPlaceholder) {
  makeManager("{}");
  OrvoAdParame param(menu(), 20, 100, -1, -1);
  OrvoUtils::ShowGameClubWidget(&param);
  // A second call without a frame in between. The first placeholder may still hang under the menu,
  // marked for destruction, so the count below leaves marked ones out.
  OrvoUtils::ShowGameClubWidget(&param);
  frames(1);
  rr::GameObject* widget = OrvoUtils::_gameClubWidget.get();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->name(), "GameClubWidget");
  int placeholders = 0;
  for (rr::Transform* child : menu()->children())
    if (child->gameObject()->name() == "GameClubWidget" && !child->gameObject()->destroyRequested())
      ++placeholders;
  EXPECT_EQ(placeholders, 1);
  EXPECT_EQ(widget->transform()->siblingIndex(), 0) << "drawn under the screen's own parts";
  auto* rect = dynamic_cast<rr::RectTransform*>(widget->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta(), rr::Vector2(100, 100));
  // Half of the 100 unit width plus the margin of 20, counted from the left edge: -540 + 50 + 20 =
  // -470.
  EXPECT_FLOAT_EQ(widget->transform()->localPosition().x, -540 + 50 + 20);
  // Half the height and the margin of 100, down from the top edge: 960 - 50 - 100 = 810.
  EXPECT_FLOAT_EQ(widget->transform()->localPosition().y, 960 - 50 - 100);
  rr::Transform* label = widget->transform()->find("Label");
  ASSERT_NE(label, nullptr);
  auto* text = label->gameObject()->getComponent<rr::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "游戏圈");
  EXPECT_EQ(text->fontSize(), 30);
  EXPECT_EQ(text->color(), (rr::Color{0, 0, 0, 1}));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示编辑器游戏圈挂件"));
  OrvoUtils::HideGameClubWidget();
  frames(1);
  EXPECT_FALSE(OrvoUtils::_gameClubWidget);
  OrvoUtils::ShowGameClubWidget(nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:ShowGameClubWidget debug: parame is null"));
}

TEST_F(PromotionTest, OutsideTheEditorTheGameClubIsTheHostsAndOnlyItsSwitchIsChecked) {
  useAndroid();
  makeManager(R"({"isGameClub": false})");
  OrvoAdParame param(menu(), 20, 100, -1, -1);
  OrvoUtils::ShowGameClubWidget(&param);
  OrvoUtils::ShowGameClubPage();
  // Both the widget and the page ask the switch, so two calls leave two lines.
  EXPECT_EQ(logs.count("[OrvoCommon]:服务器控制不显示微信游戏圈！"), 2u);
  EXPECT_FALSE(OrvoUtils::_gameClubWidget);
  logs.clear();
  // With the key missing the game club counts as switched on. The calls then pass the switch
  // without a log line, and no editor placeholder is made.
  setConfig("{}");
  OrvoUtils::ShowGameClubWidget(&param);
  OrvoUtils::ShowGameClubPage();
  OrvoUtils::ShowRecommendPage();
  EXPECT_FALSE(logs.contains("游戏圈"));
  EXPECT_FALSE(OrvoUtils::_gameClubWidget);
}

}  // namespace
}  // namespace OrvoAdComponent
