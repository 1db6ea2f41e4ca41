// Privacy consent: the panel after log-in and its close gate, the buttons' table, the privacy images (from
// the data folder and over HTTP) and the agreement text, the widget, the real-name prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/panels/privacy_panel.hpp"
#include "sdk/panels/privacy_widget.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"
#include "tests/support/fake_publisher_server.hpp"
#include "tests/support/frame_driver.hpp"

namespace OrvoAdComponent {
namespace {

using Server = rr::test::FakePublisherServer;

// Drives the consent flow by hand: a test calls launch(), presses buttons by name and ticks the
// engine, then reads the result from three places: the panel's page flags, the stored consent and
// gateRuns. The panel is reached through the static handle in OrvoUtils, so panel() has to be read
// again after anything that may have destroyed it.
class PrivacyTest : public test::SdkTest {
 protected:
  // The settings are shared by the whole process, and one test points fileServerBaseUrl at its own
  // short-lived server. Restoring the defaults keeps the next test from loading images from an
  // address that no longer answers.
  ~PrivacyTest() override { OrvoSettings::current() = OrvoSettings{}; }

  // The editor's launch: log-in, then the panel (or the gate at once).
  void launch() {
    // The SDK object has to stand before the launch, because its OrvoUtils component holds the
    // template the panel is made from.
    test::placeSdkObject();
    OrvoUtils::LaunchAdCompent();
    // Registered after the launch on purpose: with consent already stored the action runs inside
    // this call, otherwise it is kept until the player accepts.
    OrvoUtils::registerServerInitEvent([this] { ++gateRuns; });
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.tick(1.0 / 60.0);
  }
  // The cast drops the fraction, so 0.5 is added to round to the nearest frame: 0.55 s gives 33.5,
  // hence 33 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  PrivacyPanel* panel() { return OrvoUtils::_privacyPanel.get(); }
  // The default of -1 tells "nothing stored" apart from the 1 that an accepted panel writes.
  static int consent() { return ORVOLocalStorage::getIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, -1); }
  // Reads the page's own flag and not its parents', and counts an empty reference as not shown.
  static bool shown(const rr::Ref<rr::GameObject>& page) { return page && page->activeSelf(); }
  // The column that receives one child per loaded image. The panel must exist, as nothing here
  // checks for null.
  rr::Transform* images() { return panel()->_privacyContent->find("image"); }

  // How often the action registered in launch() has run. One consent must bring it to exactly 1.
  int gateRuns = 0;
};

TEST_F(PrivacyTest, AFirstRunShowsTheMainPageAndTheGateWaitsForConsent) {
  launch();
  ASSERT_TRUE(panel());
  EXPECT_FALSE(OrvoUtils::commonIsInit);
  EXPECT_EQ(gateRuns, 0);
  frames(1);
  EXPECT_TRUE(shown(panel()->_mainPanel));
  EXPECT_FALSE(shown(panel()->_checkPanel));
  EXPECT_FALSE(shown(panel()->_privacyDescPanel));
  EXPECT_FALSE(shown(panel()->_userAgreeDescPanel));
  // These are the values for an upright screen, the fixture's default. A wide screen takes 1.2 and
  // 5 images instead.
  EXPECT_FLOAT_EQ(panel()->imageScale, 1.5f);
  EXPECT_EQ(panel()->imgCount, 7);
  // A prefix, not a whole path: the image number and ".png" are appended, so the first file is
  // p_1.png. The "data:" start stands for the data folder, used while no file server address is
  // set.
  EXPECT_EQ(panel()->imgPath, "data:OrvoConfig/FileServer/file/privacy/kyx/privacyImg/p_");
  // The editor shows the user agreement's button too.
  EXPECT_TRUE(panel()->_mainPanel->transform()->find("userAgreeBtn")->gameObject()->activeSelf());
  // The panel stays above SDK views made after it.
  rr::GameObject::createWith<rr::RectTransform>("LaterView", OrvoUtils::GetAdCanvas()->transform());
  // The new view was added behind the panel in the child list. The panel needs a frame to move
  // itself back to the end, where it is drawn last and so on top.
  frames(1);
  rr::Transform* canvas = OrvoUtils::GetAdCanvas()->transform();
  EXPECT_EQ(canvas->child(canvas->childCount() - 1), panel()->transform());
}

TEST_F(PrivacyTest, OkStoresConsentAndOpensTheGate) {
  launch();
  frames(1);
  // Calls the panel's handler directly with the button's name, so no pointer position or hit test
  // is involved.
  panel()->onButtonNamed("BtnOK");
  EXPECT_EQ(consent(), 1);
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  // The gate opens inside the button call, before another frame runs. Code waiting on it must be
  // ready to run from within the handler.
  EXPECT_EQ(gateRuns, 1);
  // Destruction is completed by the next tick, and the static handle reads as null from then on.
  frames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:隐私弹窗关闭！ "));
}

TEST_F(PrivacyTest, CancelThenOkOnTheCheckPageStoresConsent) {
  launch();
  frames(1);
  panel()->onButtonNamed("BtnCancel");
  EXPECT_FALSE(shown(panel()->_mainPanel));
  EXPECT_TRUE(shown(panel()->_checkPanel));
  // The first refusal merely changes the page. Nothing is written, so a player who leaves here is
  // asked again at the next launch.
  EXPECT_EQ(consent(), -1);
  // Both pages use the same button name, so the handler must accept from either of them.
  panel()->onButtonNamed("BtnOK");
  EXPECT_EQ(consent(), 1);
  EXPECT_EQ(gateRuns, 1);
}

TEST_F(PrivacyTest, ClosingAnAgreementReturnsToThePageItWasOpenedFrom) {
  launch();
  frames(1);
  panel()->onButtonNamed("privacyBtn");
  EXPECT_FALSE(shown(panel()->_mainPanel));
  EXPECT_TRUE(shown(panel()->_privacyDescPanel));
  panel()->onButtonNamed("BtnClose");
  EXPECT_TRUE(shown(panel()->_mainPanel));
  EXPECT_FALSE(shown(panel()->_privacyDescPanel));
  // After a refusal: the check page alone, not the main page behind it.
  panel()->onButtonNamed("BtnCancel");
  // The same button as before, but pressed on the check page. The panel has to remember which page
  // was open, since a fixed return to the main page would pass the first half of this test and
  // fail here.
  panel()->onButtonNamed("privacyBtn");
  panel()->onButtonNamed("BtnClose");
  EXPECT_TRUE(shown(panel()->_checkPanel));
  EXPECT_FALSE(shown(panel()->_mainPanel));
  EXPECT_FALSE(shown(panel()->_privacyDescPanel));
}

TEST_F(PrivacyTest, CancelTwiceExitsTheGameWithoutConsent) {
  launch();
  frames(1);
  panel()->onButtonNamed("BtnCancel");
  EXPECT_FALSE(logs.contains("[OrvoCommon]:调用退出游戏功能"));
  // The program must still be running after one refusal. The second one, given on the check page,
  // is what asks the engine to quit.
  EXPECT_FALSE(engine.quitRequested());
  panel()->onButtonNamed("BtnCancel");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:调用退出游戏功能"));
  EXPECT_TRUE(engine.quitRequested()) << "the desktop program closes";
  EXPECT_EQ(consent(), -1);
  EXPECT_EQ(gateRuns, 0);
}

TEST_F(PrivacyTest, StoredConsentShowsNoPanelAndRunsTheGateAtOnce) {
  // Has to be stored before the launch, which is when the SDK decides whether a panel is needed.
  ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
  launch();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  EXPECT_EQ(gateRuns, 1);
  int later = 0;
  OrvoUtils::registerPrivacyPanelCloseEvent([&] { ++later; });
  // No frame runs in between: once the gate is open, a late registration is called at once instead
  // of being queued for a close that will not come.
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:[showPrivacyPanel] #privacyIsOk=1"));
}

TEST_F(PrivacyTest, APanelTheServerSwitchesOffLetsEveryActionRunAtOnce) {
  launch();
  frames(1);
  // The switch arrives while the panel is still open and no consent is stored, so the action below
  // runs because of the configuration alone.
  setConfig(R"({"is_privacy_panel": false})");
  int ran = 0;
  OrvoUtils::registerPrivacyPanelCloseEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  // The open panel is removed and a frame completes that, so a panel found after the next call
  // could have come from that call alone.
  rr::destroy(panel()->gameObject());
  frames(1);
  OrvoUtils::showPrivacyPanel(false);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:warn:用户协议弹窗不显示！"));
}

TEST_F(PrivacyTest, WithoutItsTemplateThePanelOnlyLogs) {
  rr::GameObject* par = test::placeSdkObject();
  // Taken away between placing the object and launching, since the launch is what makes the panel.
  // The helper returns the parent, so the component is looked up on its "OrvoUtils" child.
  par->transform()->find("OrvoUtils")->gameObject()->getComponent<OrvoUtils>()->privacyPanelPrefab.reset();
  OrvoUtils::LaunchAdCompent();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:隐私协议弹窗预制体不存在！"));
}

TEST_F(PrivacyTest, ThePrivacyPageLoadsItsImagesOnceInNumberOrder) {
  launch();
  frames(1);
  // Open, close and open again before a single frame has run, so the second opening comes while
  // the first load has had no tick to finish.
  panel()->onButtonNamed("privacyBtn");
  panel()->onButtonNamed("BtnClose");
  EXPECT_TRUE(shown(panel()->_mainPanel));
  panel()->onButtonNamed("privacyBtn");
  // Files from the data folder are in place after two frames. Over HTTP the number of frames is
  // not known, and that test polls instead.
  frames(2);
  // Seven requests for two openings. A page that started its load again would log 14 and double
  // the images in the column.
  EXPECT_EQ(logs.count("LoadImage url="), 7u);
  EXPECT_EQ(panel()->imageLoadedCount, 7);
  ASSERT_EQ(images()->childCount(), 7);
  // p_N is 640 px wide: 1.5 x 640 x the screen ratio 1 on a 1080 x 1920 screen.
  float height = 0;
  for (rr::Transform* image : images()->children()) {
    auto* raw = image->gameObject()->getComponent<rr::RawImage>();
    ASSERT_TRUE(raw && raw->texture());
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(static_cast<rr::RectTransform*>(image)->rect().width, 960);
    height += static_cast<rr::RectTransform*>(image)->rect().height;
  }
  // The scroll height is the plain sum of the image heights, with no space between them.
  EXPECT_FLOAT_EQ(panel()->scrollViewHeight, height);
  // The image column is as high as its images (its Scroll_V).
  EXPECT_FLOAT_EQ(static_cast<rr::RectTransform*>(images())->rect().height, height);
  // Loaded: the loading text goes, the company texts and the buttons follow the images.
  EXPECT_EQ(panel()->_privacyDescPanel->transform()->find("LoadingText"), nullptr);
  // Sharing a parent with the image column puts the texts and the buttons in the scrolled content,
  // below the last image.
  EXPECT_EQ(panel()->_companyInfo->transform()->parent(), images()->parent());
  EXPECT_EQ(panel()->_btnView->transform()->parent(), images()->parent());
  EXPECT_TRUE(panel()->_companyInfo->activeSelf());
  EXPECT_EQ(panel()->subject, "Rail Roller 开发组");
  EXPECT_TRUE(panel()->_companyInfo->transform()->find("subject")->gameObject()->activeSelf());
  EXPECT_FALSE(panel()->_companyInfo->transform()->find("contact")->gameObject()->activeSelf());
  EXPECT_EQ(
      panel()->_companyInfo->transform()->find("subject")->gameObject()->getComponent<rr::Text>()->text(),
      "运营主体：Rail Roller 开发组");
}

TEST_F(PrivacyTest, LandscapeScreensTakeTheFiveWideImages) {
  // The screen is turned before the launch because the panel takes its image set and scale from
  // the shape it finds then.
  engine.input().setScreenSize(1920, 1080);
  launch();
  frames(1);
  EXPECT_FLOAT_EQ(panel()->imageScale, 1.2f);
  EXPECT_EQ(panel()->imgCount, 5);
  panel()->onButtonNamed("privacyBtn");
  frames(2);
  EXPECT_EQ(panel()->imageLoadedCount, 5);
  EXPECT_EQ(images()->childCount(), 5);
}

TEST_F(PrivacyTest, AnHttpFileServerServesTheImagesAndAFailedOneLeavesThePageIncomplete) {
  Server server;
  server.start();
  // Number 4 is left out, so six of the seven requests succeed and one fails.
  for (int n = 1; n <= 7; ++n)
    if (n != 4)
      server.addPrivacyImage("p_" + std::to_string(n) + ".png", Server::solidPng(40, 30, 0x3366ccffu));
  // Set before the launch, so that the panel builds its image prefix from this address. The
  // address ends in a slash, as the URL expected below is formed by plain joining.
  OrvoSettings::current().fileServerBaseUrl = server.baseUrl();
  launch();
  frames(1);
  panel()->onButtonNamed("privacyBtn");
  // Waits for three things together: seven requests sent, one failure logged and six images in
  // place. Checking the page earlier could catch it while replies are still on their way.
  ASSERT_TRUE(rr::test::tickUntil(engine, [&] {
    return logs.count("LoadImage url=") + 0 >= 7 && logs.count(" #erro:") >= 1 &&
           panel()->imageLoadedCount == 6;
  }));
  EXPECT_TRUE(logs.contains("LoadImage url=" + server.baseUrl() + "file/privacy/kyx/privacyImg/p_1.png"));
  // An image 30 px high becomes 45 at the scale of 1.5, and six of them make 270. The failed one
  // adds no height.
  EXPECT_FLOAT_EQ(panel()->scrollViewHeight, 6 * 1.5f * 30);
  // The page counts as loaded at seven images and stands at six, so the loading text stays and the
  // texts and buttons below remain hidden.
  EXPECT_NE(panel()->_privacyDescPanel->transform()->find("LoadingText"), nullptr);
  EXPECT_FALSE(panel()->_companyInfo->activeSelf());
  EXPECT_FALSE(panel()->_btnView->activeSelf());
  // The player can still accept on the main page.
  panel()->onButtonNamed("BtnClose");
  panel()->onButtonNamed("BtnOK");
  EXPECT_EQ(consent(), 1);
  EXPECT_EQ(gateRuns, 1);
}

TEST_F(PrivacyTest, TheUserAgreementRevealsItsLinesWithTheCompanyName) {
  launch();
  frames(1);
  panel()->onButtonNamed("userAgreeBtn");
  rr::Transform* lines = panel()->_userAgreeContent->find("txt");
  // Guards the direct access to the first two children below.
  ASSERT_GT(lines->childCount(), 3);
  EXPECT_FALSE(lines->child(0)->gameObject()->activeSelf());
  // A line appears every half second. At 0.55 s the first is out and the second, due at 1.0 s, is
  // not.
  seconds(0.55);
  EXPECT_TRUE(lines->child(0)->gameObject()->activeSelf());
  EXPECT_FALSE(lines->child(1)->gameObject()->activeSelf());
  // The column (its Scroll_V, spacing 18) holds the shown line and the space after it.
  auto height = [](rr::Transform* t) { return static_cast<rr::RectTransform*>(t)->rect().height; };
  EXPECT_FLOAT_EQ(height(lines), height(lines->child(0)) + 18);
  // Half a second for each line, on top of the 0.55 s already spent, takes the clock past the last
  // one.
  seconds(0.5 * lines->childCount());
  // With the whole text shown there is one space fewer than there are lines: 18 times the count
  // less one.
  float all = 18.0f * static_cast<float>(lines->childCount() - 1);
  for (rr::Transform* line : lines->children()) all += height(line);
  EXPECT_FLOAT_EQ(height(lines), all);
  for (rr::Transform* line : lines->children()) {
    EXPECT_TRUE(line->gameObject()->activeSelf());
    std::string text = line->gameObject()->getComponent<rr::Text>()->text();
    // Both placeholders must be gone from the text. The check on the second line further down
    // shows that the company name took their place, not that they were just cut out.
    EXPECT_EQ(text.find("subject"), std::string::npos) << text;
    EXPECT_EQ(text.find("[具体公司名]"), std::string::npos) << text;
  }
  EXPECT_NE(lines->child(1)->gameObject()->getComponent<rr::Text>()->text().find("Rail Roller 开发组"),
            std::string::npos);
  EXPECT_EQ(panel()->_userAgreeDescPanel->transform()->find("LoadingText"), nullptr);
}

TEST_F(PrivacyTest, TheWidgetOpensThePrivacyPageAndItsCloseStoresNothing) {
  launch();
  OrvoAdParame param(nullptr, -1, -1, 0, 400);
  OrvoUtils::showPrivacyWidget(&param);
  ASSERT_TRUE(OrvoUtils::_privacyWidget);
  rr::destroy(panel()->gameObject());  // the first-run panel, out of the way
  frames(1);
  OrvoUtils::_privacyWidget->OnBtnClickListener();
  ASSERT_TRUE(panel());
  // This flag separates a panel opened from the widget from the launch panel: it starts on the
  // privacy page, and its close button removes it instead of going back to a main page.
  EXPECT_TRUE(panel()->isWidgetClick);
  frames(2);
  EXPECT_TRUE(shown(panel()->_privacyDescPanel));
  EXPECT_FALSE(shown(panel()->_mainPanel));
  EXPECT_FALSE(panel()->_btnView->activeSelf()) << "no agree buttons on a page opened from the widget";
  EXPECT_TRUE(panel()->_companyInfo->activeSelf());
  panel()->onButtonNamed("BtnClose");
  frames(1);
  EXPECT_EQ(panel(), nullptr);
  // Reading the policy is not accepting it: consent stays unset and the gate stays shut.
  EXPECT_EQ(consent(), -1);
  EXPECT_EQ(gateRuns, 0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:手动点击隐私挂件,展示隐私协议内容"));
}

TEST_F(PrivacyTest, TheWidgetsColourRuleAndText) {
  launch();
  // Black with zero alpha counts as "no colour given" and becomes opaque black. The second row
  // also has zero alpha but some red, and passes unchanged, so the rule looks at the whole colour
  // and not at alpha alone.
  struct Case {
    rr::Color given;
    rr::Color shown;
    const char* language;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 1}, "zh-CN", "《隐私协议》"},
      {{1, 0, 0, 0}, {1, 0, 0, 0}, "zh-CN", "《隐私协议》"},
      {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, "en", "<<Privacy Policy>>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set before the widget is made, so the label is written in this language from the start.
    rr::Device::setLanguageOverride(c.language);
    OrvoAdParame param(nullptr, -1, -1, 0, 400);
    param.color = c.given;
    OrvoUtils::showPrivacyWidget(&param);
    ASSERT_TRUE(OrvoUtils::_privacyWidget);
    auto* label = OrvoUtils::_privacyWidget->gameObject()->getComponentInChildren<rr::Text>(true);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_FLOAT_EQ(label->color().r, c.shown.r);
    EXPECT_FLOAT_EQ(label->color().a, c.shown.a);
    // Lets the replaced widget be destroyed, which the count after the loop depends on.
    frames(1);
  }
  // One widget at a time, and hiding removes it.
  EXPECT_EQ(OrvoUtils::GetAdCanvas()->getComponentsInChildren<PrivacyWidget>(true).size(), 1u);
  OrvoUtils::hidePrivacyWidget();
  frames(1);
  EXPECT_FALSE(OrvoUtils::_privacyWidget);
  EXPECT_TRUE(OrvoUtils::GetAdCanvas()->getComponentsInChildren<PrivacyWidget>(true).empty());
}

TEST_F(PrivacyTest, TheWidgetRefusesAMissingRecordAndFollowsTheServerSwitch) {
  launch();
  OrvoUtils::showPrivacyWidget(nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:ShowPrivacyWidget #adParame=null"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:erro , 传入节点的参数异常"));
  setConfig(R"({"is_privacy": false})");
  // A usable record this time, so the switch is the one reason left for the widget to be missing.
  OrvoAdParame param;
  OrvoUtils::showPrivacyWidget(&param);
  EXPECT_FALSE(OrvoUtils::_privacyWidget);
}

TEST_F(PrivacyTest, TheRealNamePromptIsAndroidsAndTheServersToSwitchOff) {
  launch();
  OrvoUtils::showOrvoRealNameAuthPanel();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前平台不显示实名弹窗！"));
  auto host = useAndroid();
  // The platform and the tool are separate settings, and both have to be Android's for the call to
  // reach the host.
  OrvoUtils::orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  setConfig(R"({"orvo_game_real_name": -1})");
  OrvoUtils::showOrvoRealNameAuthPanel();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:服务器配置不显示实名弹窗！"));
  EXPECT_TRUE(host->callsTo("showRealNameAuthPanel").empty());
  // Zero does not switch the prompt off, while -1 does. The exact count of 1 below also shows that
  // the two earlier calls sent nothing.
  setConfig(R"({"orvo_game_real_name": 0})");
  OrvoUtils::showOrvoRealNameAuthPanel();
  EXPECT_EQ(host->callsTo("showRealNameAuthPanel").size(), 1u);
}

}  // namespace
}  // namespace OrvoAdComponent
