// Level and custom reports as the publisher's server receives them, the switches that stop them, the
// Java calls on Android, and how answers are judged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "sdk/services/report_answer.hpp"

#include "engine/json/json.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/sdk/services/services_fixture.hpp"

namespace OrvoAdComponent {
namespace {

using Server = rr::test::FakePublisherServer;

// Makes reports through the static OrvoGameAnalytics calls and checks what comes out at the other
// end: the exact JSON text at the fake server, the recorded Java calls on Android, and the log
// lines. Most tests call launchReporting() first, which sets the platform, the app id, the
// server's address and a stored uuid, and then change the one setting they are about. Sending is
// asynchronous, so a test waits for a log line or runs frames before it looks at the server.
class ReportsTest : public test::ServicesTest {
 protected:
  // Waits for `count` requests of the endpoint and their answers' handling, then returns their "data".
  std::vector<std::string> received(std::string_view endpoint, std::size_t count, const char* handledLog) {
    // The server counts a request before the SDK has handled its answer, so both counts must be
    // reached. EXPECT is used because ASSERT cannot return from a function with a result; after a
    // timeout the caller gets whatever has arrived.
    EXPECT_TRUE(waitFor([&] { return server.count(endpoint) >= count && logs.count(handledLog) >= count; }));
    return server.dataOf(endpoint);
  }
  // The clock moves only by hand, so records made without advancing it carry exactly this number.
  static std::string time() { return std::to_string(kStartMs); }
};

TEST_F(ReportsTest, LevelReportsCarryTheirMembersThenTheCommonParameters) {
  launchReporting();
  OrvoGameAnalytics::GameStart(3);
  OrvoGameAnalytics::GameWin(12);
  OrvoGameAnalytics::GameFail(7, false, "关卡包");
  OrvoGameAnalytics::EventLevel(5, "skip");
  OrvoGameAnalytics::EventLevel(6, "restart");
  std::string t = time(), p = test::ServicesTest::staticParams();
  // Requests run side by side: their order of arrival is not promised.
  EXPECT_THAT(received(Server::kLevel, 5, "上报关卡事件成功"),
              ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                  "{\"time\":" + t + ",\"level_id\":3,\"status\":1," + p + "}",
                  "{\"time\":" + t + ",\"level_id\":12,\"status\":2," + p + "}",
                  "{\"time\":" + t + ",\"level_id\":7,\"status\":3,\"model\":\"关卡包\"," + p + "}",
                  "{\"time\":" + t + ",\"level_id\":5,\"status\":4," + p + "}",
                  "{\"time\":" + t + ",\"level_id\":6," + p + "}",  // an unknown status is left out
              }));
  // Each request has a single field, so nothing travels beside "data".
  for (const Server::Received& r : server.received(Server::kLevel)) EXPECT_EQ(r.fields.size(), 1u);
  // Still the level of GameStart(3): the later win at 12, the failure at 7 and the two EventLevel
  // calls did not move it.
  EXPECT_EQ(OrvoGameAnalytics::cur_level, 3);
  // One GameWin gives 1; the failed and the skipped level add nothing.
  EXPECT_EQ(ORVOLocalStorage::getIntItem("levelComplateCount", 0), 1);
  // The log shows the status word as it was passed, so "restart" appears here although its record
  // has no "status" member.
  for (const char* line : {"[OrvoCommon]:GameStart #level=3", "[OrvoCommon]:GameWin #level=12",
                           "[OrvoCommon]:GameFail 游戏名: 关卡包, 关卡数：7",
                           "[OrvoCommon]:上报关卡事件:#levelID=7 #LevelStatus=fail #gameName=关卡包",
                           "[OrvoCommon]:上报关卡事件:#levelID=6 #LevelStatus=restart #gameName="})
    EXPECT_TRUE(logs.contains(line)) << line;
  // Checked only up to the time, which all five records share; the level that follows differs.
  EXPECT_TRUE(logs.contains("[OrvoCommon]:" + server.url(Server::kLevel) + "?data={\"time\":" + t));
}

TEST_F(ReportsTest, CustomEventsByKindOfValue) {
  launchReporting();
  OrvoGameAnalytics::EventWithName("open");
  OrvoGameAnalytics::EventWithNameAndstringValue("skin", "红色");
  // The method takes a float despite its name. The record must say 0.1, not the longer digits that
  // 0.1f shows once widened to double (0.10000000149...).
  OrvoGameAnalytics::EventWithNameAndIntValue("coins", 0.1f);
  OrvoGameAnalytics::EventWithNameAndIntValue("keys", 3.0f);
  // The value is sent as a string holding JSON, hence the escaped quotes below, and its members
  // keep their given order: "b" stays before "a".
  OrvoGameAnalytics::EventWithNameAndJsonValue("box", rr::Json::parse(R"({"b":1,"a":[true,"x"]})"));
  std::string p = test::ServicesTest::staticParams();
  // event_value_type follows the kind of value: 0 for none, 1 for a number, 2 for a string, 3 for
  // JSON. A whole number keeps its fraction in the record (3.0) but not in the log (3).
  EXPECT_THAT(
      received(Server::kEvent, 5, "上报自定义事件成功:"),
      ::testing::UnorderedElementsAreArray(std::vector<std::string>{
          R"({"event_key":"open","event_type":2,"event_value_type":0,)" + p + "}",
          R"({"event_key":"skin","event_type":2,"event_value":"红色","event_value_type":2,)" + p + "}",
          R"({"event_key":"coins","event_type":2,"event_value":0.1,"event_value_type":1,)" + p + "}",
          R"({"event_key":"keys","event_type":2,"event_value":3.0,"event_value_type":1,)" + p + "}",
          R"({"event_key":"box","event_type":2,"event_value":"{\"b\":1,\"a\":[true,\"x\"]}",)"
          R"("event_value_type":3,)" +
              p + "}",
      }));
  for (const char* line :
       {"[OrvoCommon]:上报自定义事件:open", "[OrvoCommon]:上报带字符串参数自定义事件:#name=skin #value=红色",
        "[OrvoCommon]:上报带数字参数自定义事件:#name=coins #value=0.1",
        "[OrvoCommon]:上报带数字参数自定义事件:#name=keys #value=3",
        "[OrvoCommon]:上报带JSON对象参数自定义事件:#name=box #value={\"b\":1,\"a\":[true,\"x\"]}"})
    EXPECT_TRUE(logs.contains(line)) << line;
}

// A value with no number text still goes out, as JSON writes it (null), and is logged by its name.
TEST_F(ReportsTest, ANumberValueThatIsNotFiniteGoesOutAsNull) {
  launchReporting();
  OrvoGameAnalytics::EventWithNameAndIntValue("lost", std::numeric_limits<float>::quiet_NaN());
  OrvoGameAnalytics::EventWithNameAndIntValue("far", -std::numeric_limits<float>::infinity());
  std::string p = test::ServicesTest::staticParams();
  EXPECT_THAT(received(Server::kEvent, 2, "上报自定义事件成功:"),
              ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                  R"({"event_key":"lost","event_type":2,"event_value":null,"event_value_type":1,)" + p + "}",
                  R"({"event_key":"far","event_type":2,"event_value":null,"event_value_type":1,)" + p + "}",
              }));
  // Both records say null, so only the log tells NaN from -Infinity.
  EXPECT_TRUE(logs.contains("[OrvoCommon]:上报带数字参数自定义事件:#name=lost #value=NaN"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:上报带数字参数自定义事件:#name=far #value=-Infinity"));
}

TEST_F(ReportsTest, StoredIdentityGoesIntoTheCommonParameters) {
  launchReporting();
  // This is 2^53 + 1, which a double cannot hold: an id that passed through one would arrive as
  // 9007199254740992.
  ORVOLocalStorage::setLongItem(OrvoConstant::ST_KEY_UID, 9007199254740993);
  ORVOLocalStorage::setStringItem(OrvoConstant::ST_KEY_OPENID, "open-1");
  // Replaces the "uuid-1" stored by launchReporting, which both events would otherwise carry.
  ORVOLocalStorage::setStringItem(OrvoConstant::ST_KEY_UUID, "");
  OrvoGameAnalytics::EventWithName("a");
  OrvoGameAnalytics::EventWithName("b");
  auto data = received(Server::kEvent, 2, "上报自定义事件成功:");
  ASSERT_EQ(data.size(), 2u);
  rr::Json first = rr::Json::parse(data[0]), second = rr::Json::parse(data[1]);
  // The two requests may arrive in either order, so they are told apart by their key.
  if (first["event_key"] != "a") std::swap(first, second);
  EXPECT_EQ(first["uid"].get<std::int64_t>(), 9007199254740993);
  EXPECT_EQ(first["openid"], "open-1");
  // Without a stored uuid each request gets a fresh one that is not kept.
  std::string uuid = first["uuid"];
  EXPECT_EQ(uuid.size(), 32u);
  EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(second["uuid"], first["uuid"]);
  // The fallback "none" would come back if the key were missing; the stored value is unchanged, so
  // no generated uuid was saved.
  EXPECT_EQ(ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_UUID, "none"), "");
}

TEST_F(ReportsTest, NothingIsSentWhereReportsAreSwitchedOff) {
  struct Case {
    const char* name;
    rr::PlatformKind platform;
    std::string appId;
    const char* log;
  } cases[] = {
      {"editor", rr::PlatformKind::Editor, "app1", "[OrvoCommon]:测试模式下，不进行服务器上报！"},
      {"no app id", rr::PlatformKind::Linux, "", "[OrvoCommon]:pelo_app_id 未配置，不进行服务器上报！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases launch the SDK within one test, so each starts from reset state.
    OrvoUtils::resetState();
    launchReporting(c.platform);
    // Must follow launchReporting, which sets the app id to "app1".
    OrvoUtils::config->otherConfig.pelo_app_id = c.appId;
    logs.clear();
    OrvoGameAnalytics::GameWin(2);
    OrvoGameAnalytics::EventWithName("x");
    OrvoGameAnalytics::EventAd(PeloAdType::BANNER, PeloAdStatus::SHOW_SUCCESS);
    EXPECT_FALSE(OrvoGameAnalytics::checkSwitch());
    EXPECT_TRUE(logs.contains(c.log));
    EXPECT_TRUE(OrvoGameAnalytics::eventAdList.empty()) << "ad events are not even queued";
  }
  // Thirty frames for a stray request to arrive; one check at the end covers both cases.
  runSeconds(0.5);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(ReportsTest, WithTheAdsSwitchOffNothingHappens) {
  launchReporting();
  // Switched off after the launch, so the calls below meet an SDK that is otherwise ready to
  // report.
  OrvoUtils::openAd = false;
  logs.clear();
  OrvoGameAnalytics::GameStart(1);
  OrvoGameAnalytics::GameWin(1);
  OrvoGameAnalytics::EventWithName("x");
  OrvoGameAnalytics::EventAd(1, 3);
  rr::Json data = rr::Json::object();
  // With the switch off, no common parameters are added and the object stays empty.
  OrvoGameAnalytics::getStaticParame(data);
  EXPECT_TRUE(data.empty());
  int calls = 0;
  // No frame runs between this call and the check of `calls`, so the callback must run before
  // connect returns. A caller therefore gets its one answer even when nothing is sent.
  OrvoGameAnalytics::connect(server.url(Server::kLevel), data, [&](bool ok, const std::string& text) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "");
  });
  EXPECT_EQ(calls, 1);
  // The win is not counted locally either, unlike a GameWin with the switch on.
  EXPECT_EQ(ORVOLocalStorage::getIntItem("levelComplateCount", 0), 0);
  EXPECT_TRUE(OrvoGameAnalytics::eventAdList.empty());
  EXPECT_FALSE(logs.contains("GameStart"));
  runSeconds(0.5);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(ReportsTest, WithoutABaseUrlNothingIsSentAndOneWarningIsLogged) {
  launchReporting();
  // Cleared after the launch, because launchReporting fills in the fake server's address.
  OrvoSettings::current().apiBaseUrl.clear();
  OrvoGameAnalytics::GameStart(1);
  OrvoGameAnalytics::EventWithName("x");
  // An empty base gets no closing slash, so only the endpoint's own path is left.
  EXPECT_EQ(OrvoGameAnalytics::EVENT_LEVEL_URL(), "ae/glevel");
  // Two reports and a direct URL call all met the empty setting, yet the warning stands once,
  // while each report still logs its own failure.
  EXPECT_EQ(logs.count("no publisher server is configured (the api_base_url setting is empty)"), 1u);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:上报关卡事件失败"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:上报自定义事件失败:"));
  runSeconds(0.5);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(ReportsTest, TheBaseUrlGetsItsClosingSlash) {
  // No launch is needed: the URLs are built from the current settings when asked for.
  OrvoSettings::current().apiBaseUrl = "https://api.example.com/v1";
  EXPECT_EQ(OrvoGameAnalytics::MAIN_URL(), "https://api.example.com/v1/");
  EXPECT_EQ(OrvoGameAnalytics::LOGIN_URL(), "https://api.example.com/v1/as/login/v2");
  EXPECT_EQ(OrvoGameAnalytics::EVENT_URL(), "https://api.example.com/v1/ae/event");
  EXPECT_EQ(OrvoGameAnalytics::EVENT_AD_URL(), "https://api.example.com/v1/ae/ad");
}

TEST_F(ReportsTest, OnlyAnIntegerCodeZeroIsASuccess) {
  launchReporting();
  // The text "0" passes as well, despite the test's name. 0.5 and true must fail, though a loose
  // conversion could make 0.5 a 0. Status 500 fails even with code 0 in its body. The last body is
  // 1048576 letters plus 19 bytes of JSON around them, 1048595 in all, so it is just over the
  // limit and fails although its code is 0.
  struct Case {
    const char* name;
    std::string body;
    int status;
    bool success;
    const char* reason;
  } cases[] = {
      {"code 0", R"({"code":0})", 200, true, ""},
      {"code as text", R"({"code":"0"})", 200, true, ""},
      {"code 1", R"({"code":1,"msg":"bad"})", 200, false, "code 1"},
      {"no code", R"({"msg":"ok"})", 200, false, "no \"code\""},
      {"fractional code", R"({"code":0.5})", 200, false, "not an integer"},
      {"code true", R"({"code":true})", 200, false, "not an integer"},
      {"not JSON", "<html>ok</html>", 200, false, "not JSON"},
      {"a JSON array", "[0]", 200, false, "not a JSON object"},
      {"HTTP error", R"({"code":0})", 500, false, "HTTP/1.1 500"},
      {"code 0 in megabytes", R"({"code":0,"msg":")" + std::string(kMaxAnswerBytes, 'm') + R"("})", 200,
       false, "bytes is longer than the 1048576 an answer may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An outcome left from the previous case would end the wait below at once.
    logs.clear();
    server.setRawAnswer(Server::kLevel, c.body, c.status);
    OrvoGameAnalytics::EventLevel(1, "start");
    // Waits for either outcome, so a wrong verdict shows up in the checks below and not as a
    // timeout.
    ASSERT_TRUE(
        waitFor([&] { return logs.contains("上报关卡事件成功") || logs.contains("上报关卡事件失败"); }));
    EXPECT_EQ(logs.contains("上报关卡事件成功"), c.success);
    if (!c.success) {
      EXPECT_TRUE(logs.contains(c.reason)) << c.reason;
    }
  }
}

TEST_F(ReportsTest, DurationsGoToTheJavaSideOnlyWithinIntRange) {
  // Installs the simulated Java side before the launch, so the SDK starts up as on Android.
  auto host = useAndroid();
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  // Drops whatever calls the launch made, so the counts below cover only the four reports.
  host->clearCalls();
  OrvoGameAnalytics::EventLevelDuration(4, "complete", -7);
  OrvoGameAnalytics::EventLevelDuration(5, "fail", 3000000000LL, "包");
  OrvoGameAnalytics::EventLevel(6, "start");
  OrvoGameAnalytics::EventWithNameAndIntValue("n", 2.5f);
  auto durations = host->callsTo("eventLevelDuration");
  ASSERT_EQ(durations.size(), 2u);
  // A duration below zero becomes 0. It is compared as a 64-bit value, and the argument list ends
  // there because no game name was given.
  EXPECT_EQ(durations[0].args, (rr::JavaArgs{std::int32_t{4}, std::string("complete"), std::int64_t{0}}));
  // 3000000000 is above the largest int, 2147483647, and is cut down to it. The game name comes as
  // a fourth argument only when there is one.
  EXPECT_EQ(durations[1].args, (rr::JavaArgs{std::int32_t{5}, std::string("fail"), std::int64_t{2147483647},
                                             std::string("包")}));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:数值 3000000000 超出 int 范围，自动替换为 2147483647"));
  // The log keeps the duration as passed, -7, although the Java side received 0.
  EXPECT_TRUE(logs.contains(
      "[OrvoCommon]:上报关卡事件和时长:#levelID=4 #LevelStatus=complete #duration=-7 #gameName="));
  // Just one call: the two duration reports do not also go out as plain level events.
  ASSERT_EQ(host->callsTo("eventLevel").size(), 1u);
  EXPECT_EQ(host->callsTo("eventLevel")[0].args, (rr::JavaArgs{std::int32_t{6}, std::string("start")}));
  ASSERT_EQ(host->callsTo("eventWithNameAndIntValue").size(), 1u);
  EXPECT_EQ(host->callsTo("eventWithNameAndIntValue")[0].args, (rr::JavaArgs{std::string("n"), 2.5f}));
  runSeconds(0.5);
  EXPECT_TRUE(server.received().empty()) << "Android reports through its Java side";
}

TEST_F(ReportsTest, RecordObjectsLeaveOutWhatWasNotGiven) {
  // Whole JSON texts are compared, so the order of the members is checked along with their values.
  EXPECT_EQ(AdEventParameter("id1").toJsonData().dump(), R"({"adId":"id1"})");
  EXPECT_EQ(AdEventParameter("id1", 5, "").toJsonData().dump(), R"({"adId":"id1","code":5})");
  // A code of -999 counts as not given and is left out, while "adId" is written even when empty.
  EXPECT_EQ(AdEventParameter("", -999, "m", "t").toJsonData().dump(), R"({"adId":"","msg":"m","tag":"t"})");
  EXPECT_EQ(EventAdInfo(3, 6, AdEventParameter("")).toJsonData().dump(),
            R"({"ad_type":3,"ad_status":6,"ad_info":{"adId":""},"time":)" + time() + "}");
  // Without ad details the "ad_info" member is missing altogether, neither null nor an empty
  // object.
  EXPECT_EQ(EventAdInfo(1, 0, std::nullopt).toJsonData().dump(),
            R"({"ad_type":1,"ad_status":0,"time":)" + time() + "}");
  // "fail" is written as status 3, the same number GameFail sends. Here "time" comes first,
  // whereas the ad records end with it.
  EXPECT_EQ(EventLevelTimeInfo(2, "fail", 30, "m").toJsonData().dump(),
            R"({"time":)" + time() + R"(,"level_id":2,"durationSec":30,"status":3,"model":"m"})");
}

}  // namespace
}  // namespace OrvoAdComponent
