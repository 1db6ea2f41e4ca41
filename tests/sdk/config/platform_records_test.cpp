// The per-platform local records, the platform's record chosen by OrvoCommonConfig, and the ad records.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "sdk/ads/orvo_ad_config.hpp"
#include "sdk/ads/orvo_ad_location.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_platform_configs.hpp"
#include "sdk/core/plat_utils.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Each test starts from a record text and checks what the platform's class demands, what it stores
// and which defaults stay when a key is absent.
class PlatformRecordsTest : public test::SdkTest {
 protected:
  // Holds all the keys that the host records below ask for, so a test can erase one and put a
  // refusal down to that key alone.
  static rr::Json full() {
    return rr::Json::parse(R"({"app_id":"a","reward_video_pos_id":"r","banner_configs":[1],
                               "interstitial_configs":{"x":1},"version":"2.0","pelo_app_id":"p",
                               "company":{"subject":"S"}})");
  }
  // Receives the publisher fields, which the records write here and not into themselves.
  OrvoOtherConfig other;
};

TEST_F(PlatformRecordsTest, HostRecordsRequireTheirKeysInOrder) {
  struct Case {
    const char* name;
    std::unique_ptr<OrvoHostPlatformConfig> record;
    // An empty string removes nothing, which gives the complete record.
    const char* removed;
    bool valid;
  };
  std::vector<Case> cases;
  // The required keys differ by platform: Kwai passes without app_id while Oppo is refused, and
  // TikTok passes without banner_configs.
  cases.push_back({"Kwai without app_id", std::make_unique<OrvoKwaiKyxConfig>(), "app_id", true});
  cases.push_back(
      {"TikTok without banner_configs", std::make_unique<OrvoTiktokKyxConfig>(), "banner_configs", true});
  cases.push_back({"WeChat without version", std::make_unique<OrvoWechatConfig>(), "version", false});
  cases.push_back({"Oppo without app_id", std::make_unique<OrvoOppoKyxConfig>(), "app_id", false});
  cases.push_back({"Vivo complete", std::make_unique<OrvoVivoKyxConfig>(), "", true});
  for (Case& c : cases) {
    logs.clear();
    rr::Json data = full();
    if (*c.removed) data.erase(c.removed);
    EXPECT_EQ(c.record->init_config(data, other), c.valid) << c.name;
    const std::string message = std::string("本地配置数据不包含‘") + c.removed + "’字段，联系运营获取并配置";
    // The message has to name the removed key, and it has to be missing when the record is
    // accepted.
    EXPECT_EQ(logs.contains(message), !c.valid) << c.name;
  }
  // These values come from pelo_app_id and from the subject nested in company; they are read after
  // the loop because the cases share one target.
  EXPECT_EQ(other.pelo_app_id, "p");
  EXPECT_EQ(other.company_subject, "S");
}

// Keys are read in a fixed order and reading stops at the first one missing. app_id comes before
// the erased key, so it is stored as "a". The banner list comes later and stays unset, and the
// version keeps its default 1.0.0 although the data says 2.0.
TEST_F(PlatformRecordsTest, FirstMissingKeyLeavesLaterOnesUnread) {
  OrvoWechatConfig record;
  rr::Json data = full();
  data.erase("reward_video_pos_id");
  EXPECT_FALSE(record.init_config(data, other));
  EXPECT_EQ(record.appId, "a");
  EXPECT_FALSE(record.bannerAdConfigs);
  EXPECT_EQ(record.version, "1.0.0");
  EXPECT_FALSE(OrvoDouyinKyxConfig().appId);  // unset unlike WeChat's ""
  EXPECT_EQ(OrvoWechatConfig().appId, "");
}

TEST_F(PlatformRecordsTest, AndroidRecordSetsTheChannel) {
  OrvoNativeAndroidConfig record;
  EXPECT_TRUE(record.init_config(rr::Json::parse(R"({"app_id":"a"})")));
  // Without a channel in the data the record keeps 1.0.0 as its channel, and the shared
  // PlatUtils::native_channel is not touched. A channel in the data sets both.
  EXPECT_EQ(record.channel, "1.0.0");
  EXPECT_EQ(PlatUtils::native_channel, "");
  EXPECT_TRUE(record.init_config(rr::Json::parse(R"({"channel":"oppo","version":"3"})")));
  EXPECT_EQ(record.channel, "oppo");
  EXPECT_EQ(record.version, "3");
  EXPECT_EQ(PlatUtils::native_channel, "oppo");
}

TEST_F(PlatformRecordsTest, AndroidRecordCopiesThePublisherFieldsItHolds) {
  OrvoNativeAndroidConfig record;
  OrvoOtherConfig other;
  // Set beforehand to tell a field left alone from one overwritten with an empty value, as the
  // data has no game_name.
  other.game_name = "kept";
  EXPECT_TRUE(
      record.init_config(rr::Json::parse(R"({"app_id":"a","game_code":"2024SR0001","game_author":"Someone",
                          "company":{"subject":"S"}})"),
                         other));
  EXPECT_EQ(other.game_code, "2024SR0001");
  EXPECT_EQ(other.game_author, "Someone");
  EXPECT_EQ(other.company_subject, "S");
  EXPECT_EQ(other.game_name, "kept");  // absent members leave the field as it was
  EXPECT_EQ(record.appId, "a");
  // Through the common configuration on Android.
  rr::Device::setPlatform(rr::PlatformKind::Android);
  OrvoCommonConfig android;
  // No app_id here: the Android record accepts data without it, unlike the Oppo and WeChat
  // records.
  rr::Json data = rr::Json::parse(R"({"game_code":"C","game_author":"A"})");
  EXPECT_TRUE(android.init_local_config(&data));
  EXPECT_EQ(android.otherConfig.game_code, "C");
  EXPECT_EQ(android.otherConfig.game_author, "A");
}

// A null pointer is refused with a log line, while an empty object is enough for both the debug
// and the Android record. Only the record of the platform running at that moment is made, so the
// platform is switched before the second configuration reads its data.
TEST_F(PlatformRecordsTest, CommonConfigMakesTheRunningPlatformsRecord) {
  OrvoCommonConfig editor;
  EXPECT_FALSE(editor.init_local_config(nullptr));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:本地配置为空，验证失败！"));
  rr::Json data = rr::Json::object();
  EXPECT_TRUE(editor.init_local_config(&data));
  EXPECT_TRUE(editor.debugConfig);
  EXPECT_FALSE(editor.androidConfig);
  rr::Device::setPlatform(rr::PlatformKind::Android);
  OrvoCommonConfig android;
  EXPECT_TRUE(android.init_local_config(&data));
  EXPECT_TRUE(android.androidConfig);
  EXPECT_FALSE(android.debugConfig);
}

TEST_F(PlatformRecordsTest, AdParameDefaultsAndForms) {
  // Must come before the parameter is built, which takes the window size from the screen.
  engine.input().setScreenSize(720, 1280);
  OrvoAdParame param(3, false);
  EXPECT_EQ(param.location, 3);
  // -1 stands for a side or size that was not given.
  for (float v : {param.left, param.top, param.right, param.bottom, param.width, param.height})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(param.scale, 1);
  EXPECT_EQ(param.language, "zh");
  EXPECT_EQ(param.color, rr::Color(0, 0, 0, 1));
  EXPECT_EQ(param.winSizeWidth, 720);
  EXPECT_EQ(param.winSizeHeight, 1280);
  // Without a parent the text after #parent= is empty, and two spaces follow the location. Whole
  // numbers print without a decimal point, as -1 and not -1.0.
  EXPECT_EQ(param.ToString(),
            "adParame: #location=3  #parent= #left=-1 #top=-1 #right=-1 #bottom=-1 #scale=1");
  rr::GameObject* parent = rr::GameObject::create("Home");
  // This form takes the parent, then left, top, right, bottom and scale; the location is not given
  // and becomes 0.
  OrvoAdParame placed(parent->transform(), 10, 20.5f, -1, -1, 0.8f);
  EXPECT_EQ(placed.ToString(),
            "adParame: #location=0  #parent=Home #left=10 #top=20.5 #right=-1 #bottom=-1 #scale=0.8");
  rr::Json json = rr::Json::parse(param.toJsonText());
  EXPECT_EQ(json["location"], 3);
  EXPECT_EQ(json["isTimeRefresh"], false);
  // A missing parent is written as JSON null, so the key is still there.
  EXPECT_TRUE(json["parent"].is_null());
  EXPECT_EQ(json["left"], -1);
  EXPECT_EQ(json["scale"], 1);
  EXPECT_EQ(json["winSizeWidth"], 720);
  EXPECT_EQ(json["language"], "zh");
  EXPECT_EQ(OrvoAdLocation::Over, 6);
}

TEST_F(PlatformRecordsTest, AdConfigTextForm) {
  EXPECT_EQ(OrvoAdConfig{}.ToString(), "#location=-1 #show_banner_ad=True #show_intersitial_ad=True");
}

// Of six elements two survive. Booleans may be real or text in any case seen here, and the
// location may be text: "3" becomes 3. Element 2 repeats location 2 and loses to element 0.
// Elements 3, 4 and 5 lack a key, have a location that is no number, and are no object. Each bad
// element is skipped alone, without ending the list.
TEST_F(PlatformRecordsTest, LocationListSkipsBadElementsAndKeepsTheFirstOfALocation) {
  rr::Json list = rr::Json::parse(R"([
    {"location": 2, "show_banner_ad": false, "show_intersitial_ad": "TRUE"},
    {"location": "3", "show_banner_ad": "false", "show_intersitial_ad": "False"},
    {"location": 2, "show_banner_ad": true, "show_intersitial_ad": true},
    {"location": 4, "show_banner_ad": true},
    {"location": "x", "show_banner_ad": true, "show_intersitial_ad": true},
    7
  ])");
  std::map<int, OrvoAdConfig> configs = parseAdLocationConfigs(list);
  // Stops the test on a wrong size, because operator[] below would insert a default entry for a
  // missing location.
  ASSERT_EQ(configs.size(), 2u);
  EXPECT_FALSE(configs[2].show_banner_ad);
  EXPECT_TRUE(configs[2].show_intersitial_ad);
  EXPECT_EQ(configs[3].location, 3);
  EXPECT_FALSE(configs[3].show_intersitial_ad);
  // The number in brackets is the zero-based position in the list, not the location.
  EXPECT_TRUE(logs.contains("ad_location_configs[2] skipped: location 2 is already configured"));
  EXPECT_TRUE(logs.contains("ad_location_configs[3] skipped: no \"show_intersitial_ad\""));
  EXPECT_TRUE(logs.contains("ad_location_configs[4] skipped"));
  EXPECT_TRUE(logs.contains("ad_location_configs[5] skipped: not an object"));
  EXPECT_TRUE(parseAdLocationConfigs(rr::Json()).empty());
}

}  // namespace
}  // namespace OrvoAdComponent
