// The desktop-shortcut and sidebar rewards: once a calendar day (across midnight, and when the date format
// changes), the red dots, the panels' buttons by platform, the templates, the icon downloads.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/panels/desktop_panel.hpp"
#include "sdk/panels/orvo_daily_reward.hpp"
#include "sdk/panels/shortcut_widget.hpp"
#include "sdk/panels/sidebar_panel.hpp"
#include "sdk/panels/sidebar_widget.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/support/fake_publisher_server.hpp"
#include "tests/support/frame_driver.hpp"

namespace OrvoAdComponent {
namespace {

// Unix milliseconds of a local wall-clock time: the day changes at local midnight whatever the time zone.
std::int64_t localMs(int year, int month, int day, int hour, int minute, int second) {
  // Starts from zeroes, then follows the C library's conventions: years count from 1900 and months
  // from 0, so March 2026 is stored as 126 and 2.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date. A fixed 0
  // could shift the result by an hour in some zones.
  tm.tm_isdst = -1;
  // Widened to 64 bits before the multiplication, since milliseconds since 1970 do not fit in 32.
  return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

// Builds a ready SDK by hand instead of launching one: the templates, an empty server
// configuration, the editor's tool and a fixed clock. The callbacks passed to the show calls write
// into shortcutResults and sidebarRewards, which is how the tests see whether a claim really paid
// out.
class RewardWidgetsTest : public test::SdkTest {
 protected:
  RewardWidgetsTest() {
    // One minute before local midnight, so advancing the clock by 120 seconds lands at 00:01 on
    // the following day.
    nowMs = localMs(2026, 3, 14, 23, 59, 0);
    rr::GameObject* object = rr::GameObject::create("OrvoUtils");
    // Switched off before the component is added. The fixture then fills in the templates and sets
    // the static instance itself.
    object->setActive(false);
    auto* sdk = object->addComponent<OrvoUtils>();
    sdk->shortcutWidgetPrefab = prefab("ShortcutWidget");
    sdk->desktopPanelPrefab = prefab("DesktopPanel");
    sdk->sideBarWidgetPrefab = prefab("SidebarWidget");
    sdk->sideBarPanelPrefab = prefab("SidebarPanel");
    OrvoUtils::instance = sdk;
    setConfig("{}");
    // The widgets refuse to show until this is set, so the fixture sets it and the test of that
    // refusal clears it again.
    OrvoUtils::commonIsInit = true;
    OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>();
  }
  static std::shared_ptr<rr::Template> prefab(const std::string& name) {
    return rr::loadResource<rr::Template>("OrvoConfig/Prefabs/" + name);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.tick(1.0 / 60.0);
  }
  // Platform checks and reward calls go through different things, the device setting and the tool,
  // so a test that taps something has to change both.
  void onAndroid() {
    useAndroid();
    OrvoUtils::orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  }
  rr::Transform* menu() {
    // The reference reads as empty once its node is destroyed, so a menu that went with its canvas
    // is made anew here.
    if (!menu_) {
      rr::GameObject* root =
          rr::GameObject::createWith<rr::RectTransform>("UI_Main", OrvoUtils::GetAdCanvas()->transform());
      static_cast<rr::RectTransform*>(root->transform())->setSizeDelta({1080, 1920});
      menu_ = root->transform();
    }
    return menu_.get();
  }
  void showShortcutWidget() {
    OrvoAdParame param(menu(), 0, 1000, -1, -1, 0.8f);
    // The callback stays registered after this call returns. That is how a claim made later in the
    // desktop panel ends up in the same list.
    OrvoUtils::ShowShortcutWidget(param, [this](bool ok) { shortcutResults.push_back(ok); });
    // Completes the destruction of a widget that this one has replaced.
    frames(1);
  }
  void showSidebarWidget() {
    OrvoAdParame param(menu(), 0, 800, -1, -1, 1);
    OrvoUtils::showSidebarWidget(param, [this] { ++sidebarRewards; });
    frames(1);
  }
  // Takes the parents into account, so a button inside a hidden panel counts as not shown even if
  // its own flag is on.
  static bool shown(const rr::Ref<rr::GameObject>& node) { return node && node->activeInHierarchy(); }
  static bool shown(const rr::Ref<rr::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
  }
  static void click(const rr::Ref<rr::Button>& button) {
    // A failed assertion leaves this helper alone: the calling test carries on and reports its own
    // failures too.
    ASSERT_TRUE(button);
    // Runs the handler even if the button is hidden, which one test uses to check that a hidden
    // button pays nothing.
    button->press();
  }

  rr::Ref<rr::Transform> menu_;
  // One entry for each call of the callback, so the length shows how often it ran and the values
  // show what it was told.
  std::vector<bool> shortcutResults;
  int sidebarRewards = 0;
};

TEST_F(RewardWidgetsTest, ShortcutRewardOnceADayAndAgainAfterMidnight) {
  showShortcutWidget();
  ShortCutWidget* widget = OrvoUtils::_shortcutWidget.get();
  ASSERT_TRUE(widget);
  EXPECT_TRUE(shown(widget->redPoint));
  EXPECT_TRUE(logs.contains("ShortCutWidget updateRedPoint"));
  widget->OnBtnClickListener();  // the editor makes the shortcut at once
  EXPECT_EQ(shortcutResults, std::vector<bool>{true});
  // The claim is remembered as the day's date in text form. A reward is open whenever this text
  // differs from today's.
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_SHORTCUT_REWARD, ""),
            OrvoDailyReward::todayText());
  EXPECT_FALSE(shown(widget->redPoint));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:点击了创建桌面图标"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:创建快捷桌面成功"));
  // A second shortcut on the same day: no reward, the caller is not called.
  widget->OnBtnClickListener();
  // The list still has one entry: on a day already claimed the callback is left out altogether,
  // not called with false.
  EXPECT_EQ(shortcutResults, std::vector<bool>{true});
  EXPECT_TRUE(OrvoUtils::checkShortcutClaimed());
  // Two minutes later it is the next day: the dot shows when the widget is next enabled, a claim pays again.
  advanceSeconds(120);
  EXPECT_FALSE(OrvoUtils::checkShortcutClaimed());
  // Switching the widget off and on runs its enable step, which is where the dot is worked out
  // again.
  widget->gameObject()->setActive(false);
  widget->gameObject()->setActive(true);
  EXPECT_TRUE(shown(widget->redPoint));
  widget->OnBtnClickListener();
  EXPECT_EQ(shortcutResults, (std::vector<bool>{true, true}));
  EXPECT_FALSE(shown(widget->redPoint));
}

TEST_F(RewardWidgetsTest, ADifferentDateFormatReopensTheReward) {
  OrvoDailyReward::setShortDatePattern("%d.%m.%Y");
  // The fixed clock makes the text predictable: 14 March 2026 in this pattern.
  EXPECT_EQ(OrvoDailyReward::todayText(), "14.03.2026");
  showShortcutWidget();
  OrvoUtils::_shortcutWidget->OnBtnClickListener();
  EXPECT_TRUE(OrvoUtils::checkShortcutClaimed());
  // Still the same day, but today's text is now 2026/03/14 while 14.03.2026 is stored. The two are
  // compared as text, so the day counts as unclaimed.
  OrvoDailyReward::setShortDatePattern("%Y/%m/%d");
  EXPECT_FALSE(OrvoUtils::checkShortcutClaimed());
}

TEST_F(RewardWidgetsTest, ShortcutWidgetNeedsTheServerConfigurationAndTheSwitch) {
  struct Case {
    bool ready;
    const char* config;
    bool android;
    bool shows;
  };
  // The rows show that the default depends on the platform. In the editor a missing key shows the
  // widget and false hides it, while Android needs an explicit true. The first row fails because
  // the SDK is not ready, whatever the switch says.
  const Case cases[] = {{false, "{}", false, false},
                        {true, "{}", false, true},
                        {true, R"({"is_desktop": false})", false, false},
                        {true, "{}", true, false},
                        {true, R"({"is_desktop": true})", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config + std::string(c.android ? " android" : " editor"));
    // The platform is enough here, as this test does not tap the widget and so needs no Android
    // tool.
    if (c.android) rr::Device::setPlatform(rr::PlatformKind::Android);
    OrvoUtils::commonIsInit = c.ready;
    setConfig(c.config);
    logs.clear();
    showShortcutWidget();
    EXPECT_EQ(bool(OrvoUtils::_shortcutWidget), c.shows);
    // The warning has to appear exactly when the widget does not, so a silent refusal fails as
    // well.
    EXPECT_EQ(logs.contains("[OrvoCommon]:warn:不显示创建桌面图标"), !c.shows);
    // Cleared between rows, or a widget left from one row would make the next look as if it had
    // shown its own.
    OrvoUtils::HideShortcutWidget();
    frames(1);
    rr::Device::setPlatform(rr::PlatformKind::Editor);
  }
}

TEST_F(RewardWidgetsTest, AShortcutTheAndroidToolFailsReportsFalse) {
  // Android hides the widget without this, and then there would be nothing to tap.
  setConfig(R"({"is_desktop": true})");
  onAndroid();
  showShortcutWidget();
  ASSERT_TRUE(OrvoUtils::_shortcutWidget);
  OrvoUtils::_shortcutWidget->OnBtnClickListener();
  EXPECT_EQ(shortcutResults, std::vector<bool>{false});
  // A failed shortcut must leave the day unmarked, so that the player can still earn the reward
  // later on.
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_SHORTCUT_REWARD, ""), "");
  // The panel destroys itself: the platform makes no shortcuts.
  OrvoUtils::showDesktopPanel();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示桌面弹窗失败"));
  // The panel is made first and then removes itself, so the reference is empty once this frame has
  // finished the destruction.
  frames(1);
  EXPECT_FALSE(OrvoUtils::_desktopPanel);
}

TEST_F(RewardWidgetsTest, ANewWidgetReplacesTheOldAndItSitsByItsMargins) {
  showShortcutWidget();
  // A tracking reference and not a plain pointer: it turns false when the object goes, which is
  // what the test looks at.
  rr::Ref<ShortCutWidget> first = OrvoUtils::_shortcutWidget;
  showShortcutWidget();
  EXPECT_FALSE(first);
  ASSERT_TRUE(OrvoUtils::_shortcutWidget);
  rr::Transform* view = OrvoUtils::_shortcutWidget->transform();
  EXPECT_EQ(view->parent(), menu());
  // 190 units at 0.8: its left edge on the parent's, its top 1000 units below the parent's top.
  EXPECT_FLOAT_EQ(view->localScale().x, 0.8f);
  // The scaled width is 190 x 0.8 = 152, so the centre lies 76 to the right of the parent's left
  // edge, at -464.
  EXPECT_NEAR(view->localPosition().x, -540 + 76, 0.01);
  // Counted down from the top edge: 960 - 1000 - 76 = -116.
  EXPECT_NEAR(view->localPosition().y, 960 - 1000 - 76, 0.01);
}

TEST_F(RewardWidgetsTest, DesktopPanelShowsTheClaimButtonUntilTheFirstClaimOfTheDay) {
  // Shown first because this call registers the callback. The claim button in the panel pays out
  // through it.
  showShortcutWidget();
  OrvoUtils::showDesktopPanel();
  DesktopPanel* panel = OrvoUtils::_desktopPanel.get();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(shown(panel->panel));
  EXPECT_TRUE(shown(panel->enObj));  // the editor reads English
  EXPECT_FALSE(shown(panel->zhObj));
  EXPECT_TRUE(shown(panel->BtnReward));
  EXPECT_FALSE(shown(panel->BtnAdd));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示桌面弹窗: 显示奖励按钮"));
  // The factor of 0.8 for upright screens times the ratio of the shorter side to 1080, which is 1
  // here.
  EXPECT_FLOAT_EQ(panel->panel->transform()->localScale().x, 0.8f);  // 1080 px wide portrait screen
  click(panel->BtnReward);
  EXPECT_EQ(shortcutResults, std::vector<bool>{true});
  EXPECT_FALSE(panel->gameObject()->activeSelf());  // hidden, not destroyed
  EXPECT_FALSE(shown(OrvoUtils::_shortcutWidget->redPoint));
  // Showing the hidden panel again makes it choose its buttons afresh, now with the day's claim on
  // record.
  panel->gameObject()->setActive(true);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示桌面弹窗: 已经领取过奖励"));
  EXPECT_FALSE(shown(panel->BtnReward));
  EXPECT_FALSE(shown(panel->BtnAdd));
  click(panel->BtnReward);  // a hidden button's handler gives nothing either
  EXPECT_EQ(shortcutResults, std::vector<bool>{true});
}

TEST_F(RewardWidgetsTest, PanelsHideOnTheMaskAndDropItsHandlersWhenHidden) {
  engine.input().setScreenSize(1920, 1080);
  OrvoUtils::showDesktopPanel();
  DesktopPanel* panel = OrvoUtils::_desktopPanel.get();
  ASSERT_TRUE(panel);
  // Wide screens use 0.75 instead of 0.8. The ratio is still 1, since the shorter side is 1080.
  EXPECT_FLOAT_EQ(panel->panel->transform()->localScale().x, 0.75f);
  auto* trigger = panel->mask->getComponent<rr::EventTrigger>();
  ASSERT_TRUE(trigger);
  ASSERT_EQ(trigger->triggers.size(), 1u);
  rr::PointerEventData up;
  // Letting go on the mask hides the panel, and hiding empties the trigger list while the event is
  // still being delivered from it. The delivery has to cope with a list that changes under it.
  trigger->onUiEvent(rr::UiEventType::PointerUp, up);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(trigger->triggers.empty());
  panel->gameObject()->setActive(true);
  // One handler again and not two. If hiding did not remove it, each showing would add another and
  // one touch would run them all.
  EXPECT_EQ(trigger->triggers.size(), 1u);
  // A second panel replaces the first.
  rr::Ref<DesktopPanel> first = panel;
  OrvoUtils::showDesktopPanel();
  frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(OrvoUtils::_desktopPanel);
}

// Needs no fixture, because the fit is worked out from five numbers alone. They are measured
// upwards from the bottom of the screen: the dialog's two edges, the screen's height, the banner's
// height and the part lost at the top.
TEST(DailyRewardPanelFit, LiftsTheDialogOverTheBannerAndShrinksItOnlyWhenTheSpaceIsLower) {
  struct Case {
    const char* what;
    float bottom, top, height, band, topInset;
    float shift, scale;
  };
  const float m = DailyRewardPanel::kBannerMargin;
  // Wide case: the dialog is 522 - 17 = 505 high and the space is 540 - 88 = 452 less two margins,
  // so it shrinks to that share. Its centre moves from 269.5 to the middle of the space, 314, a
  // shift of 44.5. With 30 lost at the top the middle drops to 299 and the shift to 29.5.
  const Case cases[] = {
      {"no banner: left where it is", 10, 500, 540, 0, 0, 0, 1},
      {"clear of the banner already", 200, 750, 960, 108, 0, 0, 1},
      {"lifted just clear", 60, 400, 960, 108, 0, 108 + m - 60, 1},
      {"landscape: shrunk into the space", 17, 522, 540, 88, 0, (88 + m + 540 - m) / 2 - (17 + 522) / 2.0f,
       (540 - m - 88 - m) / 505.0f},
      {"a notch at the top takes its share", 17, 522, 540, 88, 30,
       (88 + m + 540 - 30 - m) / 2 - (17 + 522) / 2.0f, (540 - 30 - m - 88 - m) / 505.0f},
  };
  for (const Case& c : cases) {
    DailyRewardPanel::Fit fit =
        DailyRewardPanel::fitAboveBanner(c.bottom, c.top, c.height, c.band, c.topInset);
    EXPECT_NEAR(fit.shift, c.shift, 1e-3f) << c.what;
    EXPECT_NEAR(fit.scale, c.scale, 1e-5f) << c.what;
  }
}

// Both panels stand clear of a simulated bottom banner in every window shape, and keep the scale the
// screen gives them wherever the space above the banner is high enough.
TEST_F(RewardWidgetsTest, PanelsStandClearOfTheBottomBannerInEveryShape) {
  // The constructor leaves this template out, and the banner created below needs it.
  OrvoUtils::instance->nativeBannerPrefab = prefab("NativeBanner");
  const std::pair<int, int> sizes[] = {{540, 960},  {1080, 1920}, {1080, 2400}, {960, 540},
                                       {1280, 720}, {1920, 1080}, {2400, 1080}};
  for (bool sidebar : {false, true})
    for (auto [w, h] : sizes)
      for (bool banner : {false, true}) {
        SCOPED_TRACE(testing::Message() << (sidebar ? "sidebar " : "desktop ") << w << "x" << h
                                        << (banner ? " with banner" : ""));
        engine.input().setScreenSize(w, h);
        const bool landscape = w > h;
        // Set by hand because no launch runs here. It is the shorter side over 1080, so both
        // 540x960 and 960x540 give 0.5.
        OrvoUtils::screenResolutionRate = static_cast<float>(landscape ? h : w) / 1080;
        // The banner is in place before the panel opens, so the dialog has to account for it from
        // the start.
        if (banner) {
          ASSERT_TRUE(OrvoUtils::createNativeBanner());
        }
        rr::GameObject* root = nullptr;
        rr::GameObject* dialog = nullptr;
        if (sidebar) {
          OrvoUtils::showSidebarPanel();
          ASSERT_TRUE(OrvoUtils::_sideBarPanel);
          root = OrvoUtils::_sideBarPanel->gameObject();
          dialog = OrvoUtils::_sideBarPanel->panel.get();
        } else {
          OrvoUtils::showDesktopPanel();
          ASSERT_TRUE(OrvoUtils::_desktopPanel);
          root = OrvoUtils::_desktopPanel->gameObject();
          dialog = OrvoUtils::_desktopPanel->panel.get();
        }
        // The dialog's place is read after two frames, when its layout has taken in the banner.
        frames(2);
        ASSERT_TRUE(dialog && dialog->activeInHierarchy());
        const float band = OrvoUtils::nativeBannerScreenHeight();
        // A height of zero is how the SDK says that there is no banner, so the check on the
        // dialog's lower edge still holds without one.
        EXPECT_EQ(band > 0, banner);
        const rr::Rect r = dynamic_cast<rr::RectTransform*>(dialog->transform())->screenRect();
        // The half pixel here and in the next three checks allows for rounding in the layout.
        EXPECT_GE(r.yMin(), band - 0.5f);
        EXPECT_LE(r.yMax(), h + 0.5f);
        EXPECT_GE(r.xMin(), -0.5f);
        EXPECT_LE(r.xMax(), w + 0.5f);
        // For example 1280x720 gives 720 / 1080 x 0.75 = 0.5, and 540x960 gives 0.5 x 0.8 = 0.4.
        const float screenScale = OrvoUtils::screenResolutionRate * (landscape ? 0.75f : 0.8f);
        // Wide screens with a banner are left out, since there the dialog may have to shrink to
        // fit.
        if (!banner || !landscape) {
          EXPECT_FLOAT_EQ(dialog->transform()->localScale().x, screenScale);
        }
        // A banner that goes while the panel is open gives the dialog its place back.
        if (banner) {
          OrvoUtils::destroyNativeBanner();
          // The panel stays open and is not shown again, so it must notice by itself that the
          // banner has gone.
          frames(2);
          EXPECT_FLOAT_EQ(dialog->transform()->localScale().x, screenScale);
        }
        // Panel and canvas both go before the next shape. A canvas kept from this round would have
        // the wrong size and spoil the next measurements.
        rr::destroy(root);
        rr::destroy(OrvoUtils::GetAdCanvas());  // made for this screen's size
        frames(1);
      }
}

TEST_F(RewardWidgetsTest, SidebarPanelFromTheWidgetOffersTheClaimUntilTheFirstClaimOfTheDay) {
  showSidebarWidget();
  SidebarWidget* widget = OrvoUtils::_sideBarWidget.get();
  ASSERT_TRUE(widget);
  EXPECT_TRUE(shown(widget->redPoint));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示侧边栏挂件成功"));
  // The configuration names no picture for the widget, so it keeps the one from its template and
  // logs that.
  EXPECT_TRUE(logs.contains("[OrvoCommon]:侧边栏挂件 没有配置挂件地址"));
  widget->OnBtnClickListener();
  SidebarPanel* panel = OrvoUtils::_sideBarPanel.get();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(shown(panel->douyinObj));
  EXPECT_FALSE(shown(panel->tiktokObj));
  EXPECT_TRUE(shown(panel->BtnReward));
  EXPECT_FALSE(shown(panel->BtnJump));
  click(panel->BtnReward);
  EXPECT_EQ(sidebarRewards, 1);
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_SIDEBAR_REWARD, ""),
            OrvoDailyReward::todayText());
  EXPECT_FALSE(shown(widget->redPoint));
  // Opened again the same day: neither button; a second claim changes nothing.
  widget->OnBtnClickListener();
  // Fetched again, because the tap opens the panel anew and the earlier pointer may no longer be
  // valid.
  panel = OrvoUtils::_sideBarPanel.get();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(shown(panel->BtnReward));
  EXPECT_FALSE(shown(panel->BtnJump));
  // Goes straight to the stored reward action, past the hidden buttons. The check for today's
  // claim therefore has to sit in the action itself and not just in the panel.
  OrvoUtils::callback_sidebar();
  EXPECT_EQ(sidebarRewards, 1);
  // After midnight the claim is back.
  advanceSeconds(120);
  panel->gameObject()->setActive(false);
  panel->gameObject()->setActive(true);
  EXPECT_TRUE(shown(panel->BtnReward));
  click(panel->BtnReward);
  EXPECT_EQ(sidebarRewards, 2);
}

TEST_F(RewardWidgetsTest, SidebarPanelShowsTheLocalGameNameInBoldWhenTheServerHasNone) {
  // Replaces the fixture's configuration with one that holds a local name and nothing from the
  // server.
  OrvoUtils::config = std::make_shared<OrvoCommonConfig>();
  OrvoUtils::config->otherConfig.game_name = "滚球大师";
  OrvoUtils::showSidebarPanel();
  ASSERT_TRUE(OrvoUtils::_sideBarPanel);
  // Looks the panel up at every call, so after the second showing it reads the new panel's text.
  auto name = [] {
    return OrvoUtils::_sideBarPanel->douyinObj->transform()
        ->find("guide/name")
        ->gameObject()
        ->getComponent<rr::Text>()
        ->text();
  };
  EXPECT_EQ(name(), "<b>滚球大师</b>");
  // The local name is a fallback: once the server sends one, the next panel shows the server's.
  setConfig(R"({"game_name": "Rail Roller"})");
  OrvoUtils::showSidebarPanel();
  EXPECT_EQ(name(), "<b>Rail Roller</b>");
}

TEST_F(RewardWidgetsTest, OnlyTheEditorHasTheSidebar) {
  struct Case {
    bool android;
    const char* config;
    bool shows;
  };
  for (const Case& c :
       {Case{false, "{}", true}, Case{false, R"({"is_sidebar": false})", false}, Case{true, "{}", false}}) {
    SCOPED_TRACE(c.config + std::string(c.android ? " android" : " editor"));
    // Nothing in the loop switches back to the editor, so the Android row has to stay last.
    if (c.android) onAndroid();
    setConfig(c.config);
    logs.clear();
    showSidebarWidget();
    OrvoUtils::showSidebarPanel();
    EXPECT_EQ(bool(OrvoUtils::_sideBarWidget), c.shows);
    EXPECT_EQ(bool(OrvoUtils::_sideBarPanel), c.shows);
    // The second row is refused by the switch and must not blame the platform, so this line is
    // expected on Android alone.
    EXPECT_EQ(logs.contains("[OrvoCommon]:当前平台没有侧边栏功能"), c.android);
    OrvoUtils::hideSidebarWidget();
    // In the refused rows there is no panel, hence the test before the destruction.
    if (OrvoUtils::_sideBarPanel) rr::destroy(OrvoUtils::_sideBarPanel->gameObject());
    frames(1);
  }
}

TEST_F(RewardWidgetsTest, AToolThatSaysNoDestroysTheSidebarWidgetAndPanel) {
  // An editor tool whose sidebar answers are no (a host that was not entered from its sidebar).
  struct NoSidebar : OrvoToolDebug {
    // Answers within the call, so both the widget and the panel are refused while they are still
    // being set up.
    void checkCanSidebar(BoolCallback callback) override { callback(false); }
  };
  OrvoUtils::orvoTool = std::make_shared<NoSidebar>();
  showSidebarWidget();
  OrvoUtils::showSidebarPanel();
  // Both ask for their own destruction on that answer, and this frame carries it out.
  frames(1);
  EXPECT_FALSE(OrvoUtils::_sideBarWidget);
  EXPECT_FALSE(OrvoUtils::_sideBarPanel);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示侧边栏挂件失败"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:显示侧边栏弹窗失败"));
}

TEST_F(RewardWidgetsTest, WithoutTemplatesOnlyTheWarningsShow) {
  // The four templates are removed one by one, since each show call looks for its own and logs its
  // own warning.
  OrvoUtils::instance->shortcutWidgetPrefab.reset();
  OrvoUtils::instance->desktopPanelPrefab.reset();
  OrvoUtils::instance->sideBarWidgetPrefab.reset();
  OrvoUtils::instance->sideBarPanelPrefab.reset();
  showShortcutWidget();
  OrvoUtils::showDesktopPanel();
  showSidebarWidget();
  OrvoUtils::showSidebarPanel();
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:warn:未找到预制体 ShortcutWidget, 请查看CommonUtils组件上是否赋值！"));
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:warn:未找到预制体 desktopPanelPrefabs, 请查看CommonUtils组件上是否赋值!"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:warn:未找到预制体 SideBarWidet, 请查看CommonUtils组件上是否赋值!"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:warn:未找到预制体 sideBarPanel, 请查看CommonUtils组件上是否赋值!"));
  EXPECT_FALSE(OrvoUtils::_shortcutWidget || OrvoUtils::_desktopPanel || OrvoUtils::_sideBarWidget ||
               OrvoUtils::_sideBarPanel);
  // The reward actions are armed all the same.
  EXPECT_TRUE(OrvoUtils::callback_desktop);
  EXPECT_TRUE(OrvoUtils::callback_sidebar);
}

TEST_F(RewardWidgetsTest, WithoutAToolClaimsAnswerFalseAndNothingElseHappens) {
  OrvoUtils::orvoTool.reset();
  std::vector<bool> answers;
  OrvoUtils::claimShortcut([&](bool v) { answers.push_back(v); });
  OrvoUtils::claimSidebar([&](bool v) { answers.push_back(v); });
  OrvoUtils::checkCanSidebar([&](bool v) { answers.push_back(v); });
  OrvoUtils::createShortcut([&](bool v) { answers.push_back(v); });
  // Four calls give two answers, so two of them return without calling back. A caller must not
  // wait for a reply from those when no tool is set.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(OrvoUtils::canShortcut());
}

// Adds a local HTTP server with a single picture. Downloads take a number of frames that is not
// known beforehand, so the tests poll for a result instead of counting frames.
class IconDownloadTest : public RewardWidgetsTest {
 protected:
  IconDownloadTest() {
    // A size of 64 x 32 makes the picture easy to recognise by its width after the download.
    server.addPrivacyImage("icon.png", Server::solidPng(64, 32, 0xFF0000FF));
    server.start();
  }
  std::string url(const char* name) { return server.url(Server::kPrivacyImages) + name; }
  using Server = rr::test::FakePublisherServer;
  Server server;
};

TEST_F(IconDownloadTest, TheWidgetTakesTheDownloadedIcon) {
  // The server's address is known at run time only, so the JSON is joined from pieces around it.
  // It is set before the widget is made, because the widget reads it then.
  setConfig(R"({"sidebar_widget_url": ")" + url("icon.png") + R"("})");
  showSidebarWidget();
  ASSERT_TRUE(OrvoUtils::_sideBarWidget);
  rr::Ref<rr::UiImage> icon = OrvoUtils::_sideBarWidget->spr_icon;
  ASSERT_TRUE(icon);
  // Holding the old sprite keeps its memory in use, so a different address below really means a
  // different sprite.
  std::shared_ptr<rr::Sprite> before = icon->sprite();
  ASSERT_TRUE(rr::test::tickUntil(engine, [&] { return icon->sprite() != before; }));
  EXPECT_EQ(icon->sprite()->texture()->width(), 64);
  // A centred pivot keeps the new picture in the place of the old one.
  EXPECT_FLOAT_EQ(icon->sprite()->pivot().x, 0.5f);
  EXPECT_FLOAT_EQ(icon->sprite()->pivot().y, 0.5f);
}

TEST_F(IconDownloadTest, AFailedDownloadIsLoggedAndThePictureKept) {
  // Both addresses name a file that the server does not have, one for the widget and one for the
  // panel, so two failures are expected.
  setConfig(R"({"sidebar_widget_url": ")" + url("missing.png") + R"(", "game_icon_url": ")" +
            url("missing.png") + R"("})");
  showSidebarWidget();
  OrvoUtils::showSidebarPanel();
  ASSERT_TRUE(OrvoUtils::_sideBarWidget && OrvoUtils::_sideBarPanel);
  rr::Ref<rr::UiImage> widgetIcon = OrvoUtils::_sideBarWidget->spr_icon;
  rr::Ref<rr::UiImage> gameIcon = OrvoUtils::_sideBarPanel->douyinObj->transform()
                                      ->find("guide/icon")
                                      ->gameObject()
                                      ->getComponent<rr::UiImage>();
  // Both pictures are taken before a frame has run after the request, so these are still the
  // templates' own.
  std::shared_ptr<rr::Sprite> widgetBefore = widgetIcon->sprite(), gameBefore = gameIcon->sprite();
  ASSERT_TRUE(widgetBefore && gameBefore);
  const char* failure = "[OrvoCommon]:加载图标失败: ";
  ASSERT_TRUE(rr::test::tickUntil(engine, [&] { return logs.count(failure) == 2; }));
  // Two more frames after the failures, in case a picture is changed late.
  frames(2);
  EXPECT_EQ(widgetIcon->sprite(), widgetBefore);
  EXPECT_EQ(gameIcon->sprite(), gameBefore);
  // The widget's failure is information, the panel's an error; both name the server's answer.
  std::vector<rr::log::Level> levels;
  for (const rr::log::Line& line : logs.lines())
    if (line.text.find(failure) != std::string::npos) {
      levels.push_back(line.level);
      EXPECT_NE(line.text.find("404"), std::string::npos) << line.text;
    }
  // The widget was shown first, so its line is expected first.
  EXPECT_EQ(levels, (std::vector<rr::log::Level>{rr::log::Level::Info, rr::log::Level::Error}));
}

}  // namespace
}  // namespace OrvoAdComponent
