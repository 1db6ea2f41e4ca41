// The fake publisher server speaks the wire format the reports rely on.
#include "tests/support/fake_publisher_server.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/platform/http_client.hpp"
#include "tests/support/frame_driver.hpp"

namespace rr::test {
namespace {

// Sends real HTTP requests from the engine's client to the fake server and compares both ends: the
// answer the client gets and the request the server recorded. Requests finish only while the
// engine ticks, so the tests pump frames until they are done. Answers are set per endpoint before
// the request that should receive them, and image downloads are kept apart from the recorded
// forms. The form decoder is also tested directly, without server or engine.
class FakePublisherServerTest : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }
  // The engine goes first, so its HTTP client is gone before the server stops.
  void TearDown() override {
    engine.reset();
    server.stop();
  }

  HttpResponse post(std::string_view endpoint, const HttpForm& form) {
    auto request = engine->system<HttpClient>().postForm(server.url(endpoint), form);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(tickUntil(*engine, [&] { return request->done(); }));
    return request->response();
  }
  HttpResponse postData(std::string_view endpoint, std::string data) {
    HttpForm form;
    form.addField("data", std::move(data));
    return post(endpoint, form);
  }

  FakePublisherServer server;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(FakePublisherServerTest, RecordsTheDecodedDataAndAnswersWithTheConfiguredCode) {
  server.setCode(FakePublisherServer::kAd, 1);
  // The value holds the characters that form encoding must escape: an ampersand, an equals sign, a
  // space, a plus and a non-ASCII one. They have to come back unchanged in dataOf() below. This
  // answer still has code 0 because the code 1 was set for the ad endpoint alone.
  EXPECT_EQ(postData(FakePublisherServer::kLevel, "{\"a\":\"x&y=z +中\"}").body,
            "{\"code\":0,\"msg\":\"ok\"}");
  EXPECT_EQ(postData(FakePublisherServer::kAd, "{}").body, "{\"code\":1,\"msg\":\"ok\"}");
  // A login answer carries this object under "data" in place of the "msg" of the others.
  server.setLoginData("{\"uid\":7}");
  EXPECT_EQ(postData(FakePublisherServer::kLogin, "{}").body, "{\"code\":0,\"data\":{\"uid\":7}}");
  server.setCode(-3);  // every endpoint again
  EXPECT_EQ(postData(FakePublisherServer::kAd, "{}").body, "{\"code\":-3,\"msg\":\"ok\"}");

  EXPECT_EQ(server.dataOf(FakePublisherServer::kLevel), std::vector<std::string>{"{\"a\":\"x&y=z +中\"}"});
  auto level = server.received(FakePublisherServer::kLevel);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].method, "POST");
  EXPECT_EQ(level[0].contentType, "application/x-www-form-urlencoded");
  // A single field proves that the ampersand inside the value did not split the form.
  EXPECT_EQ(level[0].fields.size(), 1u);
  EXPECT_EQ(server.count(FakePublisherServer::kAd), 2u);
  // One level, two ad and one login request.
  EXPECT_EQ(server.received().size(), 4u);
}

TEST_F(FakePublisherServerTest, RawAnswersAndRequestsWithoutData) {
  server.setRawAnswer(FakePublisherServer::kEvent, "<html>busy</html>", 502);
  HttpForm form;
  form.addField("other", "1");
  HttpResponse r = post(FakePublisherServer::kEvent, form);
  EXPECT_EQ(r.status, 502);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.body, "<html>busy</html>");
  auto received = server.received(FakePublisherServer::kEvent);
  ASSERT_EQ(received.size(), 1u);
  // A form without the field leaves data empty as an optional, which differs from a field sent
  // with empty text.
  EXPECT_FALSE(received[0].data.has_value());
  EXPECT_EQ(received[0].fields, (std::vector<std::pair<std::string, std::string>>{{"other", "1"}}));
}

TEST_F(FakePublisherServerTest, ServesPrivacyImages) {
  server.addPrivacyImage("agree.png", FakePublisherServer::solidPng(4, 3, 0xff0000ffu));
  std::string base = server.url(FakePublisherServer::kPrivacyImages);
  auto image = engine->system<HttpClient>().getImage(base + "agree.png");
  auto missing = engine->system<HttpClient>().getImage(base + "other.png");
  // Both downloads are under way together, and the wait ends only when the slower one is done.
  ASSERT_TRUE(tickUntil(*engine, [&] { return image->done() && missing->done(); }));
  // Required before the image is dereferenced below.
  ASSERT_TRUE(image->response().ok()) << image->response().error;
  EXPECT_EQ(image->response().image->width, 4);
  EXPECT_EQ(image->response().image->rgba[0], 0xff);
  EXPECT_EQ(missing->response().status, 404);
  EXPECT_TRUE(server.received().empty()) << "downloads are not form requests";
}

TEST(FormDecodingTest, DecodesPercentPlusAndEmptyParts) {
  // A plus becomes a space, the empty part between the two ampersands is dropped, and c without an
  // equals sign gets an empty value. The invalid %zz and the cut-off %4 stay as written.
  auto fields = decodeForm("data=%7B%22a%22%3A1%7D&b=x+y&&c&d=%zz%4");
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                        {"data", "{\"a\":1}"}, {"b", "x y"}, {"c", ""}, {"d", "%zz%4"}}));
}

}  // namespace
}  // namespace rr::test
