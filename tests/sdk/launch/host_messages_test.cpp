// Host messages into the SDK object: stored on-show data, publisher record and quick-game gate, logs,
// rewarded results; malformed text is logged and changes nothing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/host_messages.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_launch.hpp"

namespace OrvoAdComponent {
namespace {

// Sends messages by method name to the object called "OrvoUtils" and checks what the handlers
// leave behind: SDK statics, log lines or a callback that ran. A test starts with the SDK object
// placed and launched and the log emptied. send passes one message on and runs a frame, so the
// outcome can be read straight after it. The handlers write to statics of OrvoUtils, such as
// onShowDate, kyxConfigIsInit and config, and the tests compare those with the logged text. One
// test skips send and gives the same shuffled text to four handlers before it runs the frame.
class HostMessagesTest : public test::SdkTest {
 protected:
  // The object is placed before the launch, and the log is emptied last, so that a line found
  // later comes from the test's own messages and not from the launch.
  void SetUp() override {
    test::placeSdkObject();
    OrvoUtils::LaunchAdCompent();
    logs.clear();
  }
  // The frame gives the message time to be delivered; a check made before it could run ahead of
  // the handler.
  void send(const char* method, const std::string& argument) {
    rr::HostMessages::current().send("OrvoUtils", method, argument);
    engine.runFrames(1);
  }
};

TEST_F(HostMessagesTest, OnShowStoresTheParsedValue) {
  send("onShowCallBack", R"({"scene":1001})");
  // The log line carries the message's text exactly as it was sent.
  EXPECT_TRUE(logs.contains(R"([OrvoCommon]:onShowCallBack result：{"scene":1001})"));
  // ASSERT stops the test here if nothing was stored, because the next line dereferences the
  // value.
  ASSERT_TRUE(OrvoUtils::onShowDate);
  EXPECT_EQ((*OrvoUtils::onShowDate)["scene"], 1001);
}

TEST_F(HostMessagesTest, MalformedJsonIsLoggedAndChangesNothing) {
  // The first text has a bare word where JSON needs a quoted key, and the second is an array cut
  // off after its comma.
  send("onShowCallBack", "{not json");
  send("onManagerConfigCallBack", "[1,");
  send("showLogCall", "");
  EXPECT_FALSE(OrvoUtils::onShowDate);
  EXPECT_FALSE(OrvoUtils::kyxConfigIsInit);
  EXPECT_TRUE(logs.contains("onShowCallBack: the message is not JSON"));
  EXPECT_TRUE(logs.contains("onManagerConfigCallBack: the message is not JSON"));
  EXPECT_TRUE(logs.contains("showLogCall: the message is not JSON"));
}

TEST_F(HostMessagesTest, ManagerConfigWithoutPeloConfigOpensNoGate) {
  // Valid JSON without a PeloConfig key is still logged, but it stores no record and leaves the
  // gate shut.
  send("onManagerConfigCallBack", R"({"other":1})");
  EXPECT_TRUE(logs.contains(R"([OrvoCommon]:快游戏平台Pelo配置回调:{"other":1})"));
  EXPECT_FALSE(OrvoUtils::kyxConfigIsInit);
  EXPECT_FALSE(OrvoUtils::config->peloConfig);
}

TEST_F(HostMessagesTest, PeloConfigFillsTheGameTextsAndOpensTheQuickGameGate) {
  int ran = 0;
  // Registered before the message arrives, so the action has to wait for the gate; it then runs
  // once, within the frame of the delivery.
  OrvoUtils::registerKyxManagerConfigEvent([&] { ++ran; });
  send("onManagerConfigCallBack",
       R"({"PeloConfig":{"pelo_app_id":"p1","game_name":"G","game_code":"C","game_author":"A",)"
       R"("company":{"subject":"S","contact":"T","address":"D"}}})");
  EXPECT_EQ(ran, 1);
  ASSERT_TRUE(OrvoUtils::config->peloConfig);
  const OrvoOtherConfig& other = OrvoUtils::config->otherConfig;
  EXPECT_EQ(other.pelo_app_id, "p1");
  // The address nested under company ends up in the flat field company_address.
  EXPECT_EQ(other.company_address, "D");
  // Pictures absent from the message are reported as not configured, and the rest of the record is
  // still used.
  EXPECT_TRUE(logs.contains("[OrvoCommon]:快游戏平台配置 logo_base64: 未配置"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:快游戏平台配置 gameInfo_base64: 未配置"));
  // From now on the configuration source off Android is the publisher record.
  logs.clear();
  // The loaded value is the content of PeloConfig without its wrapper, so game_name is found at
  // the top level.
  auto loaded = OrvoUtils::loadConfig();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:获取快游戏Pelo配置"));
  EXPECT_EQ((*loaded)["game_name"], "G");
}

TEST_F(HostMessagesTest, ShowLogCallLogsTheValuesText) {
  // A JSON string is logged without its quotes, while an object is logged as its JSON text.
  send("showLogCall", R"("来自原生端")");
  send("showLogCall", R"({"a":1})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:来自原生端"));
  EXPECT_TRUE(logs.contains(R"([OrvoCommon]:{"a":1})"));
}

TEST_F(HostMessagesTest, RewardedResultReachesTheAdManager) {
  bool rewarded = false;
  // The callback is put in place by hand, with no video shown, so the message alone has to find
  // it. Code 1 must run the first action; the second is null.
  OrvoUtils::adManager->rewardVideoCallBackObj =
      std::make_shared<RewardVideoCallBack>([&] { rewarded = true; }, nullptr);
  send("rewardVideoAdCallBack", R"({"code":1,"msg":"ok"})");
  EXPECT_TRUE(logs.contains(R"([OrvoCommon]:rewardVideoAdCallBack result：{"code":1,"msg":"ok"})"));
  EXPECT_TRUE(rewarded);
}

// An on-show message that names an ad type and a status is the ad manager's show report; the banner's
// reported height is what the next button lift uses.
TEST_F(HostMessagesTest, AdShowReportsReachTheAdManagersListener) {
  struct Case {
    const char* message;
    float height;
  };
  // Numbers may come as text: "88.5" gives 88.5. A banner report with no height gives 315. The
  // height stays at 123 for ad type 2, status 4, a fractional type, a type too large for 32 bits
  // and a message without type and status.
  for (const Case& c :
       {Case{R"({"adType":1,"status":3,"height":200})", 200},
        Case{R"({"adType":"5","status":"3","height":"88.5"})", 88.5f},
        Case{R"({"adType":1,"status":3})", 315}, Case{R"({"adType":2,"status":3,"height":50})", 123},
        Case{R"({"adType":1,"status":4,"height":50})", 123},
        Case{R"({"adType":1.5,"status":3,"height":50})", 123},
        Case{R"({"adType":99999999999,"status":3,"height":50})", 123},
        Case{R"({"scene":1001,"height":50})", 123}}) {
    SCOPED_TRACE(c.message);
    // Set again for each case, so that a height left by the case before cannot pass for an
    // unchanged one.
    OrvoUtils::adManager->bannerHeight = 123;
    send("onShowCallBack", c.message);
    EXPECT_FLOAT_EQ(OrvoUtils::adManager->bannerHeight, c.height);
    ASSERT_TRUE(OrvoUtils::onShowDate) << "stored whatever it reports";
  }
}

TEST_F(HostMessagesTest, ArbitraryTextsNeverFailAHandler) {
  // Pieces of the messages' real shapes, shuffled: every handler logs or stores, none throws.
  const std::vector<std::string> pieces = {"{",
                                           "}",
                                           "[",
                                           "]",
                                           ",",
                                           ":",
                                           "\"code\"",
                                           "\"msg\"",
                                           "\"PeloConfig\"",
                                           "\"logo_base64\"",
                                           "\"company\"",
                                           "1",
                                           "-7",
                                           "1e999",
                                           "null",
                                           "true",
                                           "\"x,@@\"",
                                           "\"\\u00e9\"",
                                           "\xff",
                                           " "};
  // A fixed seed produces the same texts on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  // Gives the rewarded handler an object to report to, with no actions set, in case a shuffled
  // text parses as a result.
  OrvoUtils::adManager->rewardVideoCallBackObj = std::make_shared<RewardVideoCallBack>();
  for (int i = 0; i < 300; ++i) {
    std::string text;
    // Lengths run from 0 to 11 pieces, so the empty text is among them.
    const int length = static_cast<int>(random() % 12);
    for (int j = 0; j < length; ++j) text += pieces[random() % pieces.size()];
    for (const char* method :
         {"onManagerConfigCallBack", "onShowCallBack", "rewardVideoAdCallBack", "showLogCall"})
      rr::HostMessages::current().send("OrvoUtils", method, text);
    engine.runFrames(1);
  }
  EXPECT_FALSE(logs.contains("failed:"));  // the delivery's own line for a handler that threw
}

TEST_F(HostMessagesTest, HostAdEventsAreAcceptedAndIgnored) {
  send("KyxEventAd", "{}");
  send("KyxEventAdWithObj", "{}");
  EXPECT_FALSE(logs.contains("dropped"));
}

}  // namespace
}  // namespace OrvoAdComponent
