// SDK launch per platform: configuration source, tool, ad manager, canvas, ready gate; ads-off mode; a
// reloaded first scene; screen ratios.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "sdk/ads/orvo_ad_agent_debug.hpp"
#include "sdk/ads/orvo_ad_agent_native_android.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"

namespace OrvoAdComponent {
namespace {

// Adds nothing to the base fixture. Each test calls the launch itself, because the platform, the
// host's configuration and the ad switch have to be set before it.
class LaunchTest : public test::SdkTest {};

TEST_F(LaunchTest, EditorReadsTheLocalFileAndOpensTheGateThroughLogIn) {
  // Consent was given on an earlier run, so the privacy panel's close gate passes at once.
  ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
  // The launch works on an SDK object that is already in the scene, so it is placed first.
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  ASSERT_TRUE(OrvoUtils::instance);
  // The launch renames the object it adopts. The old name is therefore free again, and a copy that
  // turns up later can be told from the live one.
  EXPECT_NE(rr::GameObject::find("OrvoUtilsPar_Instance"), nullptr);
  EXPECT_EQ(rr::GameObject::find("OrvoUtilsPar"), nullptr);
  EXPECT_TRUE(OrvoUtils::instance->gameObject()->activeInHierarchy());
  EXPECT_EQ(OrvoUtils::luanch_time, kStartMs);
  // The tool and the agent are held through base pointers, so the casts are what shows which
  // platform's classes were chosen.
  EXPECT_NE(dynamic_cast<OrvoToolDebug*>(OrvoUtils::orvoTool.get()), nullptr);
  ASSERT_TRUE(OrvoUtils::adManager);
  EXPECT_NE(dynamic_cast<OrvoAdAgentDebug*>(OrvoUtils::adManager->adAgent.get()), nullptr);
  EXPECT_FLOAT_EQ(OrvoUtils::adManager->bannerHeight, 315);
  // The active configuration is the file's "test" member; "other" filled the game texts.
  EXPECT_EQ(OrvoUtils::getConfigStrValue("interLevel_showRecomandAd", "x"), "5");
  // The "other" member sits beside "test" in the file, so it must not appear as a key of the
  // active configuration.
  EXPECT_FALSE(OrvoUtils::checkConfigHashKey("other"));
  EXPECT_EQ(OrvoUtils::config->otherConfig.game_name, "Rail Roller");
  ASSERT_TRUE(OrvoUtils::config->debugConfig);
  // The gate opened during the launch itself; no frame was run and nothing was emitted by hand.
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  for (const char* line :
       {"[OrvoCommon]:启动组件!", "[OrvoCommon]:Orvo广告组件， 版本：2.5.7", "[OrvoCommon]:本地other配置{",
        "[OrvoCommon]:本地配置文件：{", "[OrvoCommon]:OrvoAdManager init!",
        "[OrvoCommon]:当前平台为： 编辑器", "[OrvoCommon]:调用登录接口", "[OrvoCommon]:测试模式拉取配置成功",
        "[OrvoCommon]:组件初始化成功！", "[OrvoCommon]:组件配置初始化完成，执行广告配置初始化！"})
    EXPECT_TRUE(logs.contains(line)) << line;
  // The game's action registered right after the launch runs at once.
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST_F(LaunchTest, AdCanvasSitsAboveTheGameAndFollowsTheScreen) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  rr::GameObject* canvasObject = rr::GameObject::find("AdCanvas");
  ASSERT_NE(canvasObject, nullptr);
  // A second canvas would leave ads split between two roots, so asking again has to return the
  // existing object.
  EXPECT_EQ(OrvoUtils::GetAdCanvas(), canvasObject);  // made once
  auto* canvas = canvasObject->getComponent<rr::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The high sorting order draws ads over the game's own canvases, and being persistent keeps the
  // canvas through scene changes.
  EXPECT_EQ(canvas->sortingOrder(), 1000);
  EXPECT_EQ(canvas->renderMode(), rr::RenderMode::ScreenSpaceOverlay);
  auto* scaler = canvasObject->getComponent<rr::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode(), rr::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution(), rr::Vector2(1080, 1920));
  // 0 scales by width, which suits a portrait screen; the landscape test below expects 1, scaling
  // by height.
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);
  EXPECT_NE(canvasObject->getComponent<rr::GraphicRaycaster>(), nullptr);
  EXPECT_TRUE(canvasObject->isPersistent());
}

TEST_F(LaunchTest, LandscapeCanvasMatchesHeight) {
  // The size has to be set before the canvas exists. No launch runs in this test, so the
  // GetAdCanvas call on the next line builds it and swaps the reference resolution to 1920 x 1080.
  engine.input().setScreenSize(1920, 1080);
  auto* scaler = OrvoUtils::GetAdCanvas()->getComponent<rr::CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution(), rr::Vector2(1920, 1080));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
}

TEST_F(LaunchTest, AndroidTakesTheJavaSideConfigurationAndOpensTheGateAtOnce) {
  // Must come before the launch, which picks the configuration source, tool and agent by platform.
  // The returned host records the calls made to it.
  auto host = useAndroid();
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  // Exactly one call: the configuration is fetched once and then kept.
  EXPECT_EQ(host->callsTo("getLocalConfig").size(), 1u);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:获取到原生端服务器配置:{"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前平台为： Android"));
  EXPECT_NE(dynamic_cast<OrvoToolNativeAndroid*>(OrvoUtils::orvoTool.get()), nullptr);
  EXPECT_NE(dynamic_cast<OrvoAdAgentNativeAndroid*>(OrvoUtils::adManager->adAgent.get()), nullptr);
  ASSERT_TRUE(OrvoUtils::config->androidConfig);
  EXPECT_EQ(OrvoUtils::config->androidConfig->appId, "railroller.android");
  EXPECT_EQ(PlatUtils::native_channel, "1.0.0");
  // No consent was stored beforehand, unlike in the editor test, so the gate does not wait for the
  // privacy panel here.
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件配置初始化完成，执行广告配置初始化！"));
}

TEST_F(LaunchTest, AndroidWithoutAJavaSideGetsTheSimulatorAndAnEditorNone) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  EXPECT_EQ(rr::JavaBridge::find(OrvoConstant::JniClassName), nullptr) << "the editor has no Java side";
  // Clears the editor launch so that the second one starts from initial values. The platform is
  // switched after it, and useAndroid is not called, so the simulator found below was supplied by
  // the launch.
  OrvoUtils::resetState();

  rr::Device::setPlatform(rr::PlatformKind::Android);
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  auto host = std::dynamic_pointer_cast<HostSimulator>(rr::JavaBridge::find(OrvoConstant::JniClassName));
  ASSERT_NE(host, nullptr) << "android runs against the host simulator";
  EXPECT_EQ(host->callsTo("getLocalConfig").size(), 1u);
  EXPECT_TRUE(OrvoUtils::commonIsInit);
}

TEST_F(LaunchTest, MissingConfigurationKeepsTheGateClosed) {
  auto host = useAndroid();
  host->setLocalConfigPath("OrvoConfig/no_such_file");  // the Java side answers null
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:本地配置为空，验证失败！"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:本地配置验证失败，请先检查本地配置！"));
  // The launch carries on without a configuration: the tool and the ad manager are made, and just
  // the gate stays closed.
  EXPECT_TRUE(OrvoUtils::orvoTool);
  EXPECT_TRUE(OrvoUtils::adManager);
  EXPECT_FALSE(OrvoUtils::commonIsInit);
  int ran = 0;
  // A tool exists, so this action is not refused for lack of one; it does not run because the gate
  // never opened.
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 0);
}

TEST_F(LaunchTest, WrongTypedValueAtAdStartUpTakesItsDefaultAndTheGameActionsStillRun) {
  auto host = useAndroid();
  std::filesystem::create_directories(dataDir / "TestConfigs");
  // The value is a string where ad start-up reads an integer. The file is valid JSON, so loading
  // succeeds and the trouble appears when the key is read.
  std::ofstream(dataDir / "TestConfigs" / "bad.json") << R"({"interval_time_show_cp": "often"})";
  // The path is given without the .json ending.
  host->setLocalConfigPath("TestConfigs/bad");
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  // The wrong type must not surface as an exception from the action that starts the ads. It is
  // logged with its key and value, and the gate still opens for the game.
  EXPECT_FALSE(logs.contains("server init: a registered action failed"));
  EXPECT_TRUE(
      logs.contains("configuration value \"often\" of the key \"interval_time_show_cp\" is not an integer"));
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST_F(LaunchTest, LinuxMakesNoToolAndDropsGateActions) {
  // Linux counts as neither debug nor Android, so no branch makes a tool, although the ad manager
  // still gets the debug agent.
  rr::Device::setPlatform(rr::PlatformKind::Linux);
  EXPECT_FALSE(PlatUtils::isDebug());
  EXPECT_FALSE(PlatUtils::isAndroid());
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:当前平台为： 未知"));
  EXPECT_FALSE(OrvoUtils::orvoTool);
  EXPECT_NE(dynamic_cast<OrvoAdAgentDebug*>(OrvoUtils::adManager->adAgent.get()), nullptr);
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  // Without a tool the action is dropped at registration, the same rule that the gate tests check
  // before a launch.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件未完成基础初始化，不执行回调监听"));
  OrvoUtils::exitGame();  // forwarding without a tool does nothing
}

TEST_F(LaunchTest, AdsOffModeMakesNoCanvasAndRunsGateActionsAtOnce) {
  // Has to be set before the launch, which reads it to decide whether to load the configuration
  // and build the canvas.
  OrvoUtils::openAd = false;
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  EXPECT_TRUE(logs.contains("广告已关闭，启动关闭广告模式"));
  ASSERT_TRUE(OrvoUtils::instance);
  // The object is kept as the instance but switched off.
  EXPECT_FALSE(OrvoUtils::instance->gameObject()->activeSelf());
  EXPECT_EQ(rr::GameObject::find("AdCanvas"), nullptr);
  EXPECT_FALSE(OrvoUtils::configJsonData);
  EXPECT_TRUE(OrvoUtils::adManager);
  EXPECT_TRUE(OrvoUtils::orvoTool);
  // The flag stays false and yet the action below runs at once, because turning ads off bypasses
  // the gate instead of opening it.
  EXPECT_FALSE(OrvoUtils::commonIsInit);  // the tool is not initialised
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST_F(LaunchTest, SecondCopyOfTheSdkObjectIsDestroyed) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  // Kept as a bare address for comparison, to show that the second launch left the instance alone.
  OrvoUtils* first = OrvoUtils::instance.get();
  rr::GameObject* copy = test::placeSdkObject();
  // The reference turns false once its object is destroyed, whereas the plain pointer would be
  // left dangling and could not be tested.
  rr::Ref<rr::GameObject> copyRef(copy);
  OrvoUtils::LaunchAdCompent();
  // Gives the destruction a frame to take effect before the reference is checked.
  engine.runFrames(1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(OrvoUtils::instance.get(), first);
  EXPECT_NE(rr::GameObject::find("OrvoUtilsPar_Instance"), nullptr);
}

TEST_F(LaunchTest, ReloadedStartSceneKeepsTheSdk) {
  // The start scene brings its own SDK object, so placeSdkObject is not needed.
  engine.loadStartScene();
  OrvoUtils::LaunchAdCompent();
  OrvoUtils* first = OrvoUtils::instance.get();
  engine.reloadStartScene();
  engine.runFrames(1);
  EXPECT_NE(rr::GameObject::find("OrvoUtilsPar"), nullptr);  // the reloaded scene's copy, until the boot
  OrvoUtils::LaunchAdCompent();                              // launches again
  engine.runFrames(1);
  EXPECT_EQ(rr::GameObject::find("OrvoUtilsPar"), nullptr);
  // The instance survives the reload, and the second launch removes the scene's fresh copy instead
  // of adopting it.
  EXPECT_EQ(OrvoUtils::instance.get(), first);
  EXPECT_NE(rr::GameObject::find("AdCanvas"), nullptr);
  // The path checks the parent as well: the SDK object must still hang under the renamed root.
  EXPECT_NE(rr::GameObject::find("OrvoUtilsPar_Instance/OrvoUtils"), nullptr);
}

TEST_F(LaunchTest, ScreenRatios) {
  struct Case {
    int width, height;
    int designWidth, designHeight;
    // Each rate is the screen side divided by the design side, and in these rows resolution equals
    // the smaller of the two. For 720 x 1920 the width gives 720 / 1080 = 0.667 and the height
    // 1920 / 1920 = 1, so resolution is 0.667.
    float resolution, heightRate, widthRate;
  };
  const Case cases[] = {
      {1080, 1920, 1080, 1920, 1, 1, 1},
      {540, 960, 1080, 1920, 0.5f, 0.5f, 0.5f},
      {720, 1920, 1080, 1920, 720.f / 1080, 1, 720.f / 1080},
      {1920, 1080, 1920, 1080, 1, 1, 1},  // landscape: the design swaps first
      {1280, 720, 1920, 1080, 720.f / 1080, 720.f / 1080, 1280.f / 1920},
  };
  for (const Case& c : cases) {
    // Puts the design size back to portrait, so a swap made for one landscape row does not reach
    // the next. It also restores openAd, which is why that is switched off again after this call
    // and not once before the loop.
    OrvoUtils::resetState();
    engine.input().setScreenSize(c.width, c.height);
    OrvoUtils::openAd = false;  // only the ratios matter here
    OrvoUtils::LaunchAdCompent();
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(OrvoUtils::designWidth, c.designWidth);
    EXPECT_EQ(OrvoUtils::designHeight, c.designHeight);
    EXPECT_FLOAT_EQ(OrvoUtils::screenResolutionRate, c.resolution);
    EXPECT_FLOAT_EQ(OrvoUtils::screenHeightRate, c.heightRate);
    EXPECT_FLOAT_EQ(OrvoUtils::screenWidthRate, c.widthRate);
  }
  // These lines come from the last row, 1280 x 720, where all three ratios are 2/3 and are printed
  // with seven digits.
  EXPECT_TRUE(logs.contains("[OrvoCommon]:设计分辨率：1920x1080"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:屏幕分辨率：1280x720"));
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:屏幕分辨率比例：0.6666667 屏幕高比例：0.6666667 屏幕宽比例：0.6666667"));
}

TEST_F(LaunchTest, ConvertDateTimeToLongIsUnixMillisecondsUtc) {
  // Removes the fixture's clock source so that the real time is read.
  OrvoClock::setSource({});
  using namespace std::chrono;
  const auto system = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // The two readings are taken at different moments, hence the margin of five seconds. Present-day
  // milliseconds are far below 2^53, so the conversion to double loses nothing.
  EXPECT_NEAR(static_cast<double>(OrvoUtils::ConvertDateTimeToLong()), static_cast<double>(system), 5000.0);
}

TEST_F(LaunchTest, AResetReturnsEveryNamedFieldToItsInitialValue) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  // The fields changed from here on are of different kinds (flag, number, list, map, callback), so
  // the reset has something to undo in each.
  OrvoUtils::openAd = false;
  OrvoUtils::designWidth = 720;
  OrvoUtils::logArray = {"early"};
  OrvoUtils::beforeGameOverAd.lastTime["box"] = 5;
  OrvoUtils::callback_desktop = [](bool) {};
  // Makes sure the pointers are set beforehand; otherwise finding them empty after the reset would
  // prove nothing.
  ASSERT_TRUE(OrvoUtils::instance && OrvoUtils::adManager && OrvoUtils::config);

  OrvoUtils::resetState();
  // A newly built state supplies the expected values, so the comparisons that use it follow any
  // change to the defaults.
  const OrvoUtilsCoreState initial;
  EXPECT_EQ(OrvoUtils::openAd, initial.openAd);
  EXPECT_EQ(OrvoUtils::designWidth, initial.designWidth);
  EXPECT_EQ(OrvoUtils::designHeight, 1920);
  EXPECT_TRUE(OrvoUtils::logArray.empty());
  EXPECT_FALSE(OrvoUtils::callback_desktop);
  EXPECT_FALSE(OrvoUtils::commonIsInit);
  // One pointer left set is enough to make the whole expression true and fail the test.
  EXPECT_FALSE(OrvoUtils::instance || OrvoUtils::adManager || OrvoUtils::config || OrvoUtils::orvoTool);
  EXPECT_TRUE(OrvoUtils::beforeGameOverAd.empty());
  // The named fields are the state's own: writing one is seen in the state.
  OrvoUtils::isReportScene = false;
  EXPECT_FALSE(OrvoUtils::coreState.isReportScene);
}

}  // namespace
}  // namespace OrvoAdComponent
