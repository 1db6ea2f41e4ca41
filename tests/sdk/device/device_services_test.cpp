// Device services: review prompt, vibration, exit, memory, language, UUIDs, the mini-game answers, and
// the LanguageUtils and ToolUtils components.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/game_object.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/services/language_utils.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"
#include "sdk/services/tool_utils.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Calls the static OrvoUtils services under a chosen platform, configuration and ads flag, and
// observes them through return values, logs, the calls recorded by the simulated Android host and
// the counters of rr::Device. useAndroid selects the platform and returns that host; a tool object
// must also be set before services reach it. The component tests build game objects and then run a
// frame or activate the object, because the components act only at that point.
class DeviceServicesTest : public test::SdkTest {};

TEST_F(DeviceServicesTest, ReviewPromptIsOfferedOnceAfterTheNthWin) {
  useAndroid();
  setConfig(R"({"show_good_review_interval": 3})");
  // With an interval of 3, two completed levels are too few and three are enough.
  ORVOLocalStorage::setIntItem("levelComplateCount", 2);
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
  ORVOLocalStorage::setIntItem("levelComplateCount", 3);
  EXPECT_TRUE(OrvoUtils::isShowGoodReview());
  // The offer is remembered in storage, so the following calls answer false even at a count of 10.
  EXPECT_EQ(ORVOLocalStorage::getStringItem("can_show_good_review", ""), "show_good_review");
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
  ORVOLocalStorage::setIntItem("levelComplateCount", 10);
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
}

TEST_F(DeviceServicesTest, ReviewPromptNeedsTheKeyAndroidAndAds) {
  useAndroid();
  // Far above the interval used below, so each refusal comes from the missing key, the platform or
  // the ads flag.
  ORVOLocalStorage::setIntItem("levelComplateCount", 50);
  setConfig("{}");
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
  setConfig(R"({"show_good_review_interval": 1})");
  rr::Device::setPlatform(rr::PlatformKind::Editor);
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
  // Android is restored first so that the ads flag alone causes the next refusal.
  rr::Device::setPlatform(rr::PlatformKind::Android);
  OrvoUtils::openAd = false;
  EXPECT_FALSE(OrvoUtils::isShowGoodReview());
  // A refusal must not store the marker, or the player would never be offered the prompt later.
  EXPECT_FALSE(ORVOLocalStorage::HasKey("can_show_good_review"));
}

TEST_F(DeviceServicesTest, AndroidServicesGoThroughTheTool) {
  auto host = useAndroid();
  OrvoUtils::Vibrate(40);  // no tool yet: nothing
  OrvoUtils::orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  OrvoUtils::Vibrate(40);
  OrvoUtils::GoToAppShopGoodReview();
  OrvoUtils::exitGame();
  // Vibrate ran twice, but the call made before the tool existed was dropped and not queued.
  ASSERT_EQ(host->callsTo("vibrateToTime").size(), 1u);
  EXPECT_EQ(host->callsTo("vibrateToTime")[0].args, rr::JavaArgs{std::int32_t{40}});
  EXPECT_EQ(host->callsTo("jumpToHp").size(), 1u);
  EXPECT_EQ(host->callsTo("gameExit").size(), 1u);
}

TEST_F(DeviceServicesTest, VibrationWithAdsOffUsesTheDeviceAndElsewhereNothing) {
  // The counter is static and may already be above zero, so the test compares against its starting
  // value.
  const int before = rr::Device::vibrationCount();
  OrvoUtils::Vibrate(100);  // the editor: nothing
  EXPECT_EQ(rr::Device::vibrationCount(), before);
  auto host = useAndroid();
  OrvoUtils::openAd = false;
  // A tool is present on purpose: with ads off the vibration goes straight to the device, and the
  // review and exit requests do not reach the host.
  OrvoUtils::orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  OrvoUtils::Vibrate(100);
  OrvoUtils::GoToAppShopGoodReview();
  OrvoUtils::exitGame();
  EXPECT_EQ(rr::Device::vibrationCount(), before + 1);
  EXPECT_EQ(rr::Device::lastVibrationMilliseconds(), std::optional<std::int64_t>(100));  // the asked duration
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(DeviceServicesTest, SystemMemoryInGibibytesWithTwoDecimals) {
  // 5734 MiB divided by 1024 is 5.5996, which rounds to 5.60.
  rr::Device::setSystemMemoryOverride(5734);
  EXPECT_FLOAT_EQ(OrvoUtils::GetSystemTotalMemorySize(), 5.6f);
  rr::Device::setSystemMemoryOverride(2048);
  EXPECT_FLOAT_EQ(OrvoUtils::GetSystemTotalMemorySize(), 2.0f);
  rr::Device::setSystemMemoryOverride(std::nullopt);
  EXPECT_GT(OrvoUtils::GetSystemTotalMemorySize(), 0);  // the machine's own
}

TEST_F(DeviceServicesTest, LanguageIsZhForEveryChinese) {
  struct Case {
    const char* tag;
    const char* language;
  };
  // The tags mix hyphen, underscore with encoding, and full language names. Everything that is not
  // Chinese falls back to "en", Japanese included.
  for (const Case& c : {Case{"zh-CN", "zh"}, Case{"zh_TW.UTF-8", "zh"}, Case{"ChineseTraditional", "zh"},
                        Case{"ChineseSimplified", "zh"}, Case{"ja", "en"}, Case{"en-US", "en"}}) {
    rr::Device::setLanguageOverride(c.tag);
    EXPECT_EQ(OrvoUtils::curLanguage(), c.language) << c.tag;
  }
}

TEST_F(DeviceServicesTest, UuidsAre32LowerCaseHexDigits) {
  const std::string a = OrvoUtils::agenerteUUID(), b = OrvoUtils::agenerteUUID();
  // regex_match must cover the whole string, so hyphens or a different length would fail.
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
  EXPECT_NE(a, b);
}

TEST_F(DeviceServicesTest, MiniGameServicesAnswerAsThisBuildDoes) {
  EXPECT_EQ(OrvoUtils::getFeedGameScene(), 0);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:是否为推荐流直出场景:0"));
  EXPECT_FALSE(OrvoUtils::isDouyinHostApp());
  EXPECT_EQ(OrvoUtils::kyxSystemInfo(), "");
  OrvoUtils::goMiniGame("g42");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:跳转到小游戏 #gameId：g42"));
  bool shared = false;
  // The callback captures a local by reference; the check below shows that share does not run it
  // before returning.
  OrvoUtils::share([&](bool) { shared = true; });
  EXPECT_FALSE(shared);
  EXPECT_TRUE(OrvoUtils::isReportScene);
  // The flag starts out true and this call clears it.
  OrvoUtils::reportScene();
  EXPECT_FALSE(OrvoUtils::isReportScene);
  // These two calls have no visible result here; they only have to return without failing.
  OrvoUtils::reportRevisit();
  OrvoUtils::FixedWeChatInputSystem();
}

TEST_F(DeviceServicesTest, LanguageUtilsShowsOneVariant) {
  for (const char* tag : {"zh-CN", "en"}) {
    rr::Device::setLanguageOverride(tag);
    rr::GameObject* root = rr::GameObject::create("Label");
    rr::GameObject* en = rr::GameObject::create("en", root->transform());
    rr::GameObject* zh = rr::GameObject::create("zh", root->transform());
    auto* utils = root->addComponent<LanguageUtils>();
    // The variants are assigned before the first frame, when the component chooses which one to
    // show.
    utils->obj_en = en;
    utils->obj_zh = zh;
    engine.runFrames(1);
    const bool chinese = std::string(tag) == "zh-CN";
    EXPECT_EQ(zh->activeSelf(), chinese) << tag;
    EXPECT_EQ(en->activeSelf(), !chinese) << tag;
  }
  rr::GameObject::create("Alone")->addComponent<LanguageUtils>();  // neither variant set
  engine.runFrames(1);
}

TEST_F(DeviceServicesTest, ToolUtilsFollowsTheVideoIconStatus) {
  struct Case {
    const char* config;
    bool shown;
  };
  for (const Case& c : {Case{R"({"VideoIconStatus": 0})", true}, Case{R"({"VideoIconStatus": 1})", false},
                        Case{"{}", true}}) {
    setConfig(c.config);
    rr::GameObject* object = rr::GameObject::create("Icon");
    // While inactive, the added component does not start, which leaves time to set its type.
    // Adding it to an active object would run it with the default type, as the last case here
    // does.
    object->setActive(false);
    auto* utils = object->addComponent<ToolUtils>();
    utils->type = ToolUtilsType::VideoIconStatus;
    object->setActive(true);  // created now
    // With no target set, the component takes its own object, so status 1 hides the icon itself.
    EXPECT_EQ(utils->target.get(), object);
    EXPECT_EQ(object->activeSelf(), c.shown) << c.config;
  }
  rr::GameObject::create("Plain")->addComponent<ToolUtils>();
  EXPECT_TRUE(logs.contains("ServeToolType is None"));
}

}  // namespace
}  // namespace OrvoAdComponent
