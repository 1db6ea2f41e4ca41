// Requests handed to a mini-game host and the host's answers.
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/host_messages.hpp"
#include "tests/sdk/services/services_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Plays the host's part in a web request: a test starts a request through send(), keeps the id it
// returns, and hands JSON text carrying that id to OnJsWebRequestCallback. The request's callback
// fills an Answer, which shows whether it ran, how often and with what. Requests still waiting sit
// in OrvoUtils::jsCallbackDict, so its size tells whether an answer used up its entry.
class JsWebRequestTest : public test::ServicesTest {
 protected:
  struct Answer {
    int calls = 0;
    bool success = false;
    std::string result;
  };
  // The callback keeps a reference to `answer`, so the Answer must outlive every answer that may
  // still come for this id.
  std::string send(Answer& answer) {
    return OrvoUtils::SendWebRequestByJs("https://example.invalid/x", "{}",
                                         [&answer](bool ok, const std::string& r) {
                                           ++answer.calls;
                                           answer.success = ok;
                                           answer.result = r;
                                         });
  }
  // `success` is pasted in without quotes, so the caller picks its JSON type: "\"True\"" gives a
  // string, "true" a boolean. `id` and `result` are quoted but not escaped, so a quote or
  // backslash in them would break the JSON.
  static std::string answerText(const std::string& id, const std::string& success,
                                const std::string& result) {
    return R"({"callbackId":")" + id + R"(","success":)" + success + R"(,"result":")" + result + "\"}";
  }
};

TEST_F(JsWebRequestTest, IdsAreFreshUuidsBehindThePrefix) {
  Answer a, b;
  std::string first = send(a), second = send(b);
  std::regex form("OrvoHttpRequestCb_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_NE(first, second);
  ASSERT_TRUE(OrvoUtils::jsCallbackDict);
  EXPECT_EQ(OrvoUtils::jsCallbackDict->size(), 2u);
}

TEST_F(JsWebRequestTest, AnswersReachTheirCallbackOnce) {
  // The text true counts in either case, as does the boolean; "yes" and the number 1 are failures,
  // yet their callbacks still run.
  struct Case {
    const char* success;
    bool expected;
  } cases[] = {{"\"True\"", true}, {"\"true\"", true}, {"true", true}, {"\"false\"", false},
               {"false", false},   {"\"yes\"", false}, {"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.success);
    Answer answer;
    std::string id = send(answer);
    OrvoUtils::OnJsWebRequestCallback(answerText(id, c.success, "body 中"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.success, c.expected);
    EXPECT_EQ(answer.result, "body 中");
    // Cleared so that the "no callback" line below can only come from the second answer.
    logs.clear();
    OrvoUtils::OnJsWebRequestCallback(answerText(id, c.success, "again"));
    EXPECT_EQ(answer.calls, 1) << "an answered id is gone";
    EXPECT_TRUE(logs.contains("[OrvoCommon]:OnJsWebRequestCallback: 没有回调函数"));
  }
  EXPECT_TRUE(OrvoUtils::jsCallbackDict->empty());
}

TEST_F(JsWebRequestTest, BadAnswersOnlyLog) {
  Answer answer;
  std::string id = send(answer);
  // The first two parse as objects and fail at the id lookup; the rest fail earlier. The third
  // holds the pending id but is cut off, and must not complete that request.
  struct Case {
    std::string text;
    const char* log;
  } cases[] = {
      {answerText("OrvoHttpRequestCb_unknown", "true", "x"), "OnJsWebRequestCallback: 没有回调函数"},
      {R"({"success":true,"result":"x"})", "OnJsWebRequestCallback: 没有回调函数"},
      {"{\"callbackId\":\"" + id, "OnJsWebRequestCallback: the answer is not a JSON object"},
      {"[1,2]", "OnJsWebRequestCallback: the answer is not a JSON object"},
      {"", "OnJsWebRequestCallback: the answer is not a JSON object"},
      {"{\"forged\n12:00:00.000 critical X", "OnJsWebRequestCallback: the answer is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    logs.clear();
    OrvoUtils::OnJsWebRequestCallback(c.text);
    EXPECT_TRUE(logs.contains(c.log));
    // The last case has a raw line break followed by what looks like a log entry; written as is,
    // it would start a line of its own.
    for (const rr::log::Line& line : logs.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
  }
  EXPECT_EQ(answer.calls, 0);
  EXPECT_EQ(OrvoUtils::jsCallbackDict->size(), 1u) << "the pending request still waits";
}

TEST_F(JsWebRequestTest, BeforeAnyRequestAnAnswerOnlyLogs) {
  OrvoUtils::OnJsWebRequestCallback(answerText("OrvoHttpRequestCb_x", "true", ""));
  EXPECT_TRUE(logs.contains("OnJsWebRequestCallback: 没有回调函数"));
}

TEST_F(JsWebRequestTest, TheHostMessageReachesTheSdkObject) {
  test::placeSdkObject();
  OrvoUtils::LaunchAdCompent();
  Answer answer;
  std::string id = send(answer);
  rr::HostMessages::current().send("OrvoUtils", "OnJsWebRequestCallback", answerText(id, "\"True\"", "ok"));
  // Three frames (0.05 * 60), in which the message can be delivered.
  runSeconds(0.05);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.success);
}

}  // namespace
}  // namespace OrvoAdComponent
