// GET and POST as frame-stepped routines: one callback per request, logs of failures, requests that
// cannot run.
#include "sdk/services/orvo_http_request.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/sdk/services/services_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Drives GET and POST requests through OrvoUtils against the fake publisher server and checks what
// reaches the callbacks, the log and the server. A test hands over callbacks that write into a
// local Outcome, then runs frames until done() holds or the request can no longer answer.
// Successes and failures are counted rather than flagged, so a callback that runs twice shows. The
// requests depend on the SDK object that SetUp launches, and the last two tests take it away to
// see how a request ends without it.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::string text;
  bool done() const { return successes + failures > 0; }
};

// The lambdas hold the Outcome by reference, so it must outlive the request that was given this
// record.
std::shared_ptr<HttpRequestCallBack> recordInto(Outcome& outcome) {
  auto callBack = std::make_shared<HttpRequestCallBack>();
  callBack->onSuccess = [&outcome](const std::string& body) {
    ++outcome.successes;
    outcome.text = body;
  };
  callBack->onFail = [&outcome](const std::string& error) {
    ++outcome.failures;
    outcome.text = error;
  };
  return callBack;
}

class OrvoHttpRequestTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    // The body is only compared as text, so it need not be a real image.
    server.addPrivacyImage("a.png", "not really a png");
    test::placeSdkObject();
    OrvoUtils::LaunchAdCompent();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the instance
    // without checking it.
    ASSERT_TRUE(OrvoUtils::instance);
  }
  std::string refusedUrl() const {
    return "http://127.0.0.1:" + std::to_string(rr::test::refusedPort()) + "/x";
  }
};

TEST_F(OrvoHttpRequestTest, GetDeliversTheBodyOnceInALaterFrame) {
  Outcome outcome;
  std::string url = server.url(rr::test::FakePublisherServer::kPrivacyImages) + "a.png";
  OrvoUtils::sendGetRequest(url, recordInto(outcome));
  EXPECT_FALSE(outcome.done()) << "never inside the starting call";
  EXPECT_TRUE(logs.contains("[OrvoCommon]:GetRequest #url=" + url));
  ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
  // Six more frames (0.1 s at 60 per second) after the first callback give a wrong second one the
  // chance to be counted.
  runSeconds(0.1);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.failures, 0);
  EXPECT_EQ(outcome.text, "not really a png");
}

TEST_F(OrvoHttpRequestTest, PostSendsTheFormAndLogsNothingBeforeSending) {
  Outcome outcome;
  rr::HttpForm form;
  // A space, an ampersand, an equals sign and a non-ASCII character would break the form if sent
  // unescaped; the server has to read back the same text.
  form.addField("data", "{\"a\":\"中 &=\"}");
  std::string url = server.url(rr::test::FakePublisherServer::kEvent);
  OrvoUtils::sendPostRequest(url, form, recordInto(outcome));
  // Checked before a frame runs: unlike GET, which logs its URL on starting, POST stays silent at
  // this point.
  EXPECT_FALSE(logs.contains("PostRequest"));
  ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.text, "{\"code\":0,\"msg\":\"ok\"}");
  EXPECT_EQ(server.dataOf(rr::test::FakePublisherServer::kEvent),
            std::vector<std::string>{"{\"a\":\"中 &=\"}"});
}

TEST_F(OrvoHttpRequestTest, FailuresCallOnFailOnceWithTheErrorAndLogIt) {
  server.setRawAnswer(rr::test::FakePublisherServer::kAd, "busy", 503);
  struct Case {
    const char* name;
    bool post;
    std::string url;
    std::string error;
  };
  // Two cases never get a connection and two get an HTTP error status; both kinds must end in
  // onFail, with the status line as the error text for the second kind.
  const Case cases[] = {
      {"unreachable GET", false, refusedUrl(), "Failed to connect"},
      {"unreachable POST", true, refusedUrl(), "Failed to connect"},
      {"HTTP error", true, server.url(rr::test::FakePublisherServer::kAd), "HTTP/1.1 503"},
      {"missing file", false, server.url("file/none.png"), "HTTP/1.1 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    if (c.post)
      OrvoUtils::sendPostRequest(c.url, rr::HttpForm{}, recordInto(outcome));
    else
      OrvoUtils::sendGetRequest(c.url, recordInto(outcome));
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    runSeconds(0.1);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_NE(outcome.text.find(c.error), std::string::npos) << outcome.text;
    // The cases share one log, so the expected line carries the method, the URL and the error,
    // which keeps one case's line from passing for another's. The spelling "#erro:" is part of the
    // logged text.
    std::string line =
        std::string(c.post ? "PostRequest" : "GetRequest") + " #url=" + c.url + " #erro:" + outcome.text;
    EXPECT_TRUE(logs.contains(line)) << line;
  }
}

TEST_F(OrvoHttpRequestTest, SlowServerEndsInTheClientsTimeOut) {
  // The server answers after 3 s and the client gives up after 0.3 s, so the time-out comes first.
  // The fixture's destructor puts the client settings back.
  server.setDelay(std::chrono::seconds(3));
  engine.system<rr::HttpClient>().settings().timeoutSeconds = 0.3;
  Outcome outcome;
  OrvoUtils::sendPostRequest(server.url(rr::test::FakePublisherServer::kLevel), rr::HttpForm{},
                             recordInto(outcome));
  ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_NE(outcome.text.find("timed out"), std::string::npos) << outcome.text;
}

TEST_F(OrvoHttpRequestTest, WithoutACallbackRecordOnlyTheFailureIsLogged) {
  std::string url = refusedUrl();
  // With no record to call, the log line is the one visible sign that the failure path ran to its
  // end.
  OrvoUtils::sendGetRequest(url, nullptr);
  ASSERT_TRUE(waitFor([&] { return logs.contains("GetRequest #url=" + url + " #erro:"); }));
}

TEST_F(OrvoHttpRequestTest, ARequestWhoseObjectGoesAwayCallsNeither) {
  // The delay keeps the answer outstanding while the object is destroyed below.
  server.setDelay(std::chrono::milliseconds(300));
  Outcome outcome;
  OrvoUtils::sendPostRequest(server.url(rr::test::FakePublisherServer::kLevel), rr::HttpForm{},
                             recordInto(outcome));
  rr::destroy(OrvoUtils::instance->gameObject());
  runSeconds(1);
  EXPECT_FALSE(outcome.done());
  EXPECT_EQ(engine.system<rr::HttpClient>().inFlight(), 0u) << "the transfer was cancelled";
}

TEST_F(OrvoHttpRequestTest, WithoutTheSdkObjectTheRequestFailsAtOnce) {
  OrvoUtils::instance->gameObject()->setActive(false);
  Outcome outcome;
  OrvoUtils::sendGetRequest(server.url("x"), recordInto(outcome));
  // No frame has run yet: this failure is reported inside the starting call, while a request that
  // does start reports in a later frame.
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_NE(outcome.text.find("not running"), std::string::npos);
  EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace OrvoAdComponent
