// Log-in against the fake publisher server: the request (common parameters, "query", device information),
// the answers (success, server error code, refused, garbage, no "app_data", a bad user id) and the closing
// steps that always open the server-init gate; the editor's immediate answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/json.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "tests/sdk/services/services_fixture.hpp"
#include "tests/support/local_http_server.hpp"

namespace OrvoAdComponent {
namespace {

using Server = rr::test::FakePublisherServer;

// What the log-in callback was given. Tests hold it in a std::optional, so "called with false" and
// "never called" stay apart.
struct Answer {
  bool success;
  std::string result;
};

// A plain player whose platform tool answers the device information, as a mini-game host's tool would:
// the one way this build's log-in reaches the network.
class LoginTest : public test::ServicesTest {
 protected:
  // The logs are cleared last, so the log checks in the tests cannot match a line written during
  // the launch.
  void SetUp() override {
    launchReporting();
    OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>();
    logs.clear();
  }

  // Logs in and waits for the closing steps (the gate opens, as no panel is shown off the editor).
  std::optional<Answer> login() {
    // The callback writes to this local by reference, so it has to run before the function
    // returns. The wait below covers that, because the answer is handed over before the gate
    // opens.
    std::optional<Answer> answer;
    OrvoGameAnalytics::login([&](bool success, const std::string& result) {
      answer = Answer{success, result};
    });
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function returning void. The
    // wait means something only if the gate is closed beforehand, so tests that log in repeatedly
    // close it again first.
    EXPECT_TRUE(waitFor([] { return OrvoUtils::commonIsInit; }));
    return answer;
  }
  // Gives the parsed "data" only if exactly one log-in request arrived. With none or several the
  // default Json comes back, which does not match the text a caller expects.
  rr::Json sentRequest() {
    auto sent = server.dataOf(Server::kLogin);
    return sent.size() == 1 ? rr::Json::parse(sent[0]) : rr::Json();
  }
  // The default tells a key that was never written from one that holds an empty text.
  static std::string stored(const char* key) { return ORVOLocalStorage::getStringItem(key, "<none>"); }
};

TEST_F(LoginTest, ASuccessKeepsTheUserTheServerConfigurationAndTheOpenIdAndStartsTheUpload) {
  std::string body =
      R"({"code": 0, "data": {"uid": 123}, "app_data": {"openid": "o1", "is_show_log_view": true}})";
  // The body keeps its spaces on purpose: the callback must receive the answer's text unchanged,
  // so it is compared byte for byte below.
  server.setRawAnswer(Server::kLogin, body);
  std::optional<Answer> answer = login();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->result, body);
  EXPECT_EQ(stored(OrvoConstant::ST_KEY_UID), "123");
  EXPECT_EQ(stored(OrvoConstant::ST_KEY_OPENID), "o1");
  EXPECT_TRUE(OrvoUtils::is_show_log_view);
  // The configuration is the "app_data" object alone, parsed and dumped again: the spaces of the
  // answer are gone, and neither "code" nor "uid" is in it.
  EXPECT_EQ(OrvoUtils::configJsonData->dump(), R"({"openid":"o1","is_show_log_view":true})");
  for (const char* line :
       {"[OrvoCommon]:登录成功!", "[OrvoCommon]:#uid=123", "[OrvoCommon]:组件初始化成功！"})
    EXPECT_TRUE(logs.contains(line)) << line;
  // The ad events go up every 10 seconds from now on.
  OrvoGameAnalytics::EventAd(PeloAdType::BANNER, PeloAdStatus::SHOW_SUCCESS);
  runSeconds(10.1);
  EXPECT_TRUE(waitFor([&] { return server.count(Server::kAd) == 1; }));
}

TEST_F(LoginTest, TheRequestCarriesTheCommonParametersAndTheLaunchQuery) {
  login();
  rr::Json request = sentRequest();
  // A comparison of the whole text, so it fixes the order too: the common parameters come first,
  // then "query", which is an empty object while nothing is stored.
  EXPECT_EQ(request.dump(), "{" + staticParams() + R"(,"query":{}})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:登录获取启动参数: {}"));
  EXPECT_EQ(stored(OrvoConstant::ST_LUANCH_DATA), "<none>") << "nothing is stored for the query";

  struct Case {
    const char* storedQuery;
    const char* sent;
  } cases[] = {
      {R"({"scene": 1011, "from": "feed"})", R"({"scene":1011,"from":"feed"})"},
      {"not json", "{}"},
      {"[1, 2]", "{}"},
  };
  // A stored object goes out in compact form with its members in the same order. Text that does
  // not parse, and JSON that is an array, both become an empty object instead of stopping the
  // log-in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedQuery);
    ORVOLocalStorage::setStringItem(OrvoConstant::ST_LUANCH_DATA, c.storedQuery);
    // Both resets are needed in each round: sentRequest() accepts one request only, and a gate
    // left open by the round before would end the wait in login() at once.
    server.clearReceived();
    OrvoUtils::commonIsInit = false;
    login();
    EXPECT_EQ(sentRequest()["query"].dump(), c.sent);
  }
}

TEST_F(LoginTest, AnswersThatAreNoSuccessKeepNothingButStillOpenTheGate) {
  // The flag is what the callback should report. It tells whether an answer arrived, not whether
  // the server accepted it: code 1 and the HTML page both give true, and only the refused
  // connection gives false.
  struct Case {
    const char* name;
    std::optional<std::string> body;  // none: the server refuses the connection
    bool transportOk;
  } cases[] = {
      {"server error code", R"({"code": 1, "data": {"uid": 5}, "app_data": {"openid": "x"}})", true},
      {"garbage", "<html>502 Bad Gateway</html>", true},
      {"no code", R"({"data": {"uid": 5}})", true},
      {"missing uid", R"({"code": 0, "data": {}, "app_data": {"openid": "x"}})", true},
      {"uid not numeric", R"({"code": 0, "data": {"uid": "12a"}, "app_data": {"openid": "x"}})", true},
      {"uid fractional", R"({"code": 0, "data": {"uid": 1.5}, "app_data": {"openid": "x"}})", true},
      {"uid past 64 bits", R"({"code": 0, "data": {"uid": "99999999999999999999"}})", true},
      {"refused", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrvoUtils::commonIsInit = false;
    // A fresh marker in each round, so that a configuration replaced by any of these answers shows
    // in the dump below.
    OrvoUtils::configJsonData = std::make_shared<rr::Json>(rr::Json{{"kept", 1}});
    // The refused case has to stay last: the base URL is not put back in the loop, so a case after
    // it would go to the refused port as well.
    if (c.body)
      server.setRawAnswer(Server::kLogin, *c.body);
    else
      OrvoSettings::current().apiBaseUrl =
          "http://127.0.0.1:" + std::to_string(rr::test::refusedPort()) + "/";
    std::optional<Answer> answer = login();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->success, c.transportOk);
    if (c.body) {
      EXPECT_EQ(answer->result, *c.body);
    }
    // A bad user id rejects the whole answer. "missing uid" has code 0 and the open id "x", yet
    // neither the open id nor the configuration is taken over.
    EXPECT_EQ(stored(OrvoConstant::ST_KEY_UID), "<none>");
    EXPECT_EQ(stored(OrvoConstant::ST_KEY_OPENID), "<none>");
    EXPECT_EQ(OrvoUtils::configJsonData->dump(), R"({"kept":1})");
    EXPECT_FALSE(OrvoUtils::is_show_log_view);
  }
  EXPECT_TRUE(logs.contains("[OrvoCommon]:登录失败!"));
}

TEST_F(LoginTest, WithoutAppDataTheStartUpConfigurationStaysAndTheUserIsKept) {
  // Code and user id may come as text. 9007199254740993 is 2^53 + 1, which a double would round to
  // 9007199254740992, so the stored digits show that the id stays an integer.
  server.setRawAnswer(Server::kLogin, R"({"code": "0", "data": {"uid": "9007199254740993"}})");
  std::shared_ptr<rr::Json> before = OrvoUtils::configJsonData;
  ASSERT_TRUE(login());
  EXPECT_EQ(stored(OrvoConstant::ST_KEY_UID), "9007199254740993");
  // Compares the pointers, not the contents: the very same object must still be in place.
  EXPECT_EQ(OrvoUtils::configJsonData, before);
  EXPECT_EQ(stored(OrvoConstant::ST_KEY_OPENID), "<none>");
}

TEST_F(LoginTest, WithoutDeviceInformationNothingIsSentAndTheGateStillOpens) {
  OrvoUtils::orvoTool.reset();
  bool called = false;
  OrvoGameAnalytics::login([&](bool, const std::string&) { called = true; });
  // Checked without a wait: lacking a tool, log-in finishes within the call, opening the gate but
  // leaving the callback uncalled.
  EXPECT_TRUE(OrvoUtils::commonIsInit);
  EXPECT_FALSE(called);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:获取设备信息失败"));
  runSeconds(0.5);
  EXPECT_EQ(server.count(Server::kLogin), 0u);
}

TEST_F(LoginTest, TheDeviceInformationStepOpensThePlatformLogInGateWithItsDefault) {
  rr::Json seen;
  OrvoUtils::registerLoginPlatEvent([&](const rr::Json& data) { seen = data; });
  login();
  EXPECT_EQ(seen.dump(), R"({"isLogin":false,"errMsg":"组件未调用登录"})");
}

TEST_F(LoginTest, ReportingSwitchedOffStopsBeforeTheClosingSteps) {
  // Unlike missing device information, this leaves the gate closed. The test therefore calls the
  // log-in directly, as the helper would wait for a gate that does not open.
  OrvoUtils::config->otherConfig.pelo_app_id.clear();
  bool called = false;
  OrvoGameAnalytics::login([&](bool, const std::string&) { called = true; });
  runSeconds(0.5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(OrvoUtils::commonIsInit);
  EXPECT_EQ(server.count(Server::kLogin), 0u);
}

TEST_F(LoginTest, TheEditorAnswersAtOnceBeforeThePanelAndSendsNothing) {
  // Switched after the launch in SetUp, so only the log-in itself runs as the editor.
  rr::Device::setPlatform(rr::PlatformKind::Editor);
  std::optional<Answer> answer;
  bool panelAskedFirst = false;
  OrvoGameAnalytics::login([&](bool success, const std::string& result) {
    answer = Answer{success, result};
    // Read inside the callback to prove the order: the panel's log line must be absent now and
    // present once the call has returned.
    panelAskedFirst = logs.contains("[OrvoCommon]:[showPrivacyPanel] #privacyIsOk=-1");
  });
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->result, "");
  EXPECT_FALSE(panelAskedFirst);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:[showPrivacyPanel] #privacyIsOk=-1"));
  EXPECT_FALSE(OrvoUtils::commonIsInit) << "the gate waits for the panel";
  runSeconds(0.5);
  EXPECT_EQ(server.count(Server::kLogin), 0u);
}

}  // namespace
}  // namespace OrvoAdComponent
