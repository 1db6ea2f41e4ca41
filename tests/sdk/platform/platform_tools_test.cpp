// Platform flags, Java calls through AndroidJavaClassHelper ("JNI Call Error" and empty results), and the
// Android and editor tools' operations.
#include <gtest/gtest.h>

#include "sdk/core/android_java_class_helper.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Checks the layers between the SDK and its platform: the flags that follow the device kind, the
// helper that turns Java failures into log lines, and the Android and editor tools on top. The
// Android tests call useAndroid() first, which gives them a host whose recorded calls show what
// crossed to the Java side. The editor tests need no host and look at callbacks and logs instead.
// The tools also work on static state in OrvoUtils, such as the desktop callback and the init
// gate, so what a test sets there affects its later calls.
class PlatformToolsTest : public test::SdkTest {};

TEST_F(PlatformToolsTest, FlagsFollowThePlatformKind) {
  struct Case {
    rr::PlatformKind kind;
    bool debug, android;
  };
  // Debug and Android are not opposites: on Linux both are false.
  for (const Case& c :
       {Case{rr::PlatformKind::Editor, true, false}, Case{rr::PlatformKind::Android, false, true},
        Case{rr::PlatformKind::Linux, false, false}}) {
    rr::Device::setPlatform(c.kind);
    EXPECT_EQ(PlatUtils::isDebug(), c.debug);
    EXPECT_EQ(PlatUtils::isAndroid(), c.android);
    EXPECT_FALSE(PlatUtils::isIOS());
    // The list is built after setPlatform(), so the nine flags are asked again for each platform
    // kind.
    for (bool miniGame : {PlatUtils::isWechat(), PlatUtils::isOppoKyx(), PlatUtils::isVivoKyx(),
                          PlatUtils::isDouyinKyx(), PlatUtils::isKwaiKyx(), PlatUtils::isHuaweiKyx(),
                          PlatUtils::isHonorKyx(), PlatUtils::isTiktokKyx(), PlatUtils::isWebglIphone()})
      EXPECT_FALSE(miniGame);
  }
}

TEST_F(PlatformToolsTest, FailedJavaCallsAreLoggedAndNeverReachTheCaller) {
  AndroidJavaClassHelper::CallStatic("showBanner", {std::string("{}")});  // no Java class yet
  // A typed call that fails gives an empty optional, so the caller sees a missing value and no
  // exception.
  EXPECT_FALSE(AndroidJavaClassHelper::CallStatic<std::optional<std::string>>("getLocalConfig"));
  EXPECT_EQ(logs.count("JNI Call Error"), 2u);
  auto host = useAndroid();
  // Starts the count from zero, so the 2 below belongs to the two bad calls that follow.
  logs.clear();
  AndroidJavaClassHelper::CallStatic("vibrateToTime", {std::string("long")});  // wrong argument kind
  AndroidJavaClassHelper::CallStatic("noSuchMethod");
  EXPECT_EQ(logs.count("JNI Call Error"), 2u);
  // Other lines may be in the log as well; only those of failed calls must have the level Error.
  for (const rr::log::Line& line : logs.lines())
    if (line.text.find("JNI Call Error") != std::string::npos) {
      EXPECT_EQ(line.level, rr::log::Level::Error);
    }
  AndroidJavaClassHelper::CallStatic("vibrateToTime", {std::int32_t{30}});
  // One entry although vibrateToTime was called twice: the call with the text argument was refused
  // before it was recorded.
  ASSERT_EQ(host->callsTo("vibrateToTime").size(), 1u);
  EXPECT_EQ(host->callsTo("vibrateToTime")[0].args, rr::JavaArgs{std::int32_t{30}});
  EXPECT_TRUE(AndroidJavaClassHelper::CallStatic<std::optional<std::string>>("getLocalConfig"));
}

TEST_F(PlatformToolsTest, AndroidToolHandsItsServicesToTheJavaSide) {
  auto host = useAndroid();
  OrvoToolNativeAndroid tool;
  tool.jumpMoreGame();
  tool.jumpPravicy();
  tool.showOrvoRealNameAuthPanel();
  tool.vibrateToTime(250);
  tool.showGoodReview();
  // Listed in the order of the tool calls above, since the loop compares by index. Two names
  // differ from the tool's: showGoodReview() arrives as jumpToHp, and jumpMoreGame() as
  // showNativeMoreGame. The real-name panel is sent one empty string, not an empty argument list.
  const std::vector<std::pair<const char*, rr::JavaArgs>> expected = {
      {"showNativeMoreGame", {}},
      {"showPrivacyAgreement", {}},
      {"showRealNameAuthPanel", {std::string()}},
      {"vibrateToTime", {std::int32_t{250}}},
      {"jumpToHp", {}},
  };
  // Equal sizes are required before the loop indexes both lists.
  ASSERT_EQ(host->calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host->calls()[i].method, expected[i].first);
    EXPECT_EQ(host->calls()[i].args, expected[i].second) << expected[i].first;
  }
  for (const char* line : {"点击了更多游戏挂件", "点击了隐私协议挂件", "调用原生实名制认证弹窗",
                           "原生安卓震动:250毫秒", "展示好评弹窗"})
    EXPECT_TRUE(logs.contains(std::string("[OrvoCommon]:") + line)) << line;
  // Left until after the comparison because it adds a call of its own and asks the engine to quit.
  tool.exitGame();
  EXPECT_EQ(host->callsTo("gameExit").size(), 1u);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(PlatformToolsTest, AndroidToolAnswers) {
  useAndroid();
  OrvoToolNativeAndroid tool;
  rr::Json info = rr::Json::object();
  bool answered = false;
  tool.getDeviceInfo(info, [&](bool, const std::string&) { answered = true; });
  EXPECT_FALSE(answered);  // never answers
  std::vector<bool> results;
  // One recorder serves all the calls, so the final vector shows how many answers came as well as
  // their values.
  auto record = [&](bool value) { results.push_back(value); };
  tool.checkCanSidebar(record);  // answers before it returns
  tool.claimSidebar(record);
  tool.claimShortcut(record);
  tool.createShortcut(record);  // without the desktop callback nothing is called
  OrvoUtils::callback_desktop = record;
  tool.createShortcut(record);
  // Five answers in all. The first three calls give one each and the createShortcut() without a
  // desktop callback gives none, so the last one adds two: record is both its argument and
  // callback_desktop.
  EXPECT_EQ(results, (std::vector<bool>{false, false, false, false, false}));
  EXPECT_FALSE(tool.canShortcut());
  int logins = 0;
  // The login succeeds before platLogin() returns; the failure callback would fail the test if it
  // ran.
  tool.platLogin([&] { ++logins; }, [] { FAIL() << "no failure"; });
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:调用平台登录功能"));
}

TEST_F(PlatformToolsTest, AndroidToolInitOpensTheServerInitGate) {
  useAndroid();
  OrvoUtils::orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  OrvoUtils::orvoTool->init(rr::Json::object());
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  // Closes the gate that the first init() opened. With ads switched off, the second init() has to
  // leave it closed.
  OrvoUtils::resetState();
  OrvoUtils::openAd = false;
  OrvoToolNativeAndroid().init(rr::Json::object());
  EXPECT_FALSE(OrvoUtils::commonIsInit);
}

TEST_F(PlatformToolsTest, EditorToolAnswersWithoutAHost) {
  OrvoToolDebug tool;
  rr::Json info = rr::Json::object();
  std::string text;
  // Folds the flag into the text, so one comparison checks both.
  tool.getDeviceInfo(info, [&](bool ok, const std::string& t) { text = ok ? t : "failed"; });
  EXPECT_EQ(text, "微信获取设备信息完成");
  std::vector<bool> results;
  auto record = [&](bool value) { results.push_back(value); };
  tool.checkCanSidebar(record);
  tool.claimSidebar(record);
  tool.claimShortcut(record);
  OrvoUtils::callback_desktop = record;
  tool.createShortcut(record);
  // As with the Android tool, createShortcut() accounts for two of the five answers, here all
  // true.
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(tool.canShortcut());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:创建快捷桌面成功"));
  tool.vibrateToTime(10);
  tool.showGoodReview();
  tool.exitGame();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:调用退出游戏功能"));
  // In the editor exitGame() only logs; the engine is not asked to quit.
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(PlatformToolsTest, EditorToolInitLogsInAndOpensTheGate) {
  // Consent was given on an earlier run: the privacy panel's close gate passes at once.
  ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
  OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>();
  // No frames are run afterwards: login, configuration and the open gate are all expected by the
  // time init() returns.
  OrvoUtils::orvoTool->init(rr::Json::object());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:调用登录接口"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:测试模式拉取配置成功"));
  EXPECT_TRUE(OrvoUtils::commonIsInit);
}

}  // namespace
}  // namespace OrvoAdComponent
