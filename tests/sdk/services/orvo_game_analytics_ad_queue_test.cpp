// The ad event queue: batches every 10 seconds, kept on failure and sent again with what came since, one
// upload at a time, and capped while the server does not take them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/sdk/services/services_fixture.hpp"

namespace OrvoAdComponent {
namespace {

using Server = rr::test::FakePublisherServer;

class AdQueueTest : public test::ServicesTest {
 protected:
  void SetUp() override { launchReporting(); }

  // The ad events of one batch as the server received it.
  std::vector<std::string> batchEvents(std::size_t index) {
    // "ad_data" is a text that itself holds JSON, so two parses are needed: one for the request,
    // one for the events inside it.
    auto batches = server.dataOf(Server::kAd);
    // An index with no batch gives an empty list, so the caller's matcher fails instead of the
    // access going out of range.
    if (index >= batches.size()) return {};
    rr::Json batch = rr::Json::parse(batches[index]);
    std::vector<std::string> events;
    for (const rr::Json& event : rr::Json::parse(batch["ad_data"].get<std::string>()))
      events.push_back(event.dump());
    return events;
  }
  // Counts successes and failures together since the logs began, so a test waiting for its second
  // upload passes 2. It waits for the log lines and not for the server's count, because the queue
  // and the lock may only be judged once the answer has been handled.
  bool waitForAnswers(std::size_t count) {
    return waitFor(
        [&] { return logs.count("上报广告事件队列成功!") + logs.count("上报广告事件队列失败！") >= count; });
  }
  // The extra members go between status and time, so they must bring their own leading comma. The
  // time is the start time even for events added after runSeconds().
  static std::string event(int type, int status, const std::string& info = "") {
    return "{\"ad_type\":" + std::to_string(type) + ",\"ad_status\":" + std::to_string(status) + info +
           ",\"time\":" + std::to_string(kStartMs) + "}";
  }
};

TEST_F(AdQueueTest, ABatchIsTheCommonParametersThenTheEventsAsText) {
  OrvoGameAnalytics::EventAd(PeloAdType::BANNER, PeloAdStatus::SHOW_SUCCESS);
  OrvoGameAnalytics::EventAdWithObj(PeloAdType::REWARD_VIDEO, PeloAdStatus::REWARD_FAIL,
                                    AdEventParameter("v1", 12, "no fill", "end"));
  EXPECT_TRUE(server.received().empty()) << "nothing is sent at once";
  OrvoGameAnalytics::processEventAdQueue();
  ASSERT_TRUE(waitForAnswers(1));
  std::string events =
      "[" + event(1, 3) + "," +
      event(3, 7, R"(,"ad_id":"v1","ad_info":{"adId":"v1","code":12,"msg":"no fill","tag":"end"})") + "]";
  rr::Json expected = rr::Json::object();
  // Passing the events through a Json string gives the quoting and escaping that the text has
  // inside the request.
  expected["ad_data"] = events;
  EXPECT_EQ(server.dataOf(Server::kAd),
            std::vector<std::string>{"{" + test::ServicesTest::staticParams() +
                                     ",\"ad_data\":" + expected["ad_data"].dump() + "}"});
  EXPECT_TRUE(OrvoGameAnalytics::eventAdList.empty());
  EXPECT_FALSE(OrvoGameAnalytics::isProcessQueue);
}

TEST_F(AdQueueTest, ARefusedBatchStaysAndGoesAgainTenSecondsLaterWithTheNewOnes) {
  // The request still succeeds as HTTP; only the code in the answer refuses the batch.
  server.setCode(Server::kAd, 1);
  OrvoGameAnalytics::startEventAdTask();
  OrvoGameAnalytics::EventAd(1, 0);
  OrvoGameAnalytics::EventAd(1, 1);
  // The two runs stand on either side of the tenth second: nothing at 9.9, the first batch by
  // 10.1.
  runSeconds(9.9);
  EXPECT_EQ(server.count(Server::kAd), 0u);
  runSeconds(0.2);
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:上报广告事件队列失败！"));
  EXPECT_EQ(OrvoGameAnalytics::eventAdList.size(), 2u);
  EXPECT_FALSE(OrvoGameAnalytics::isProcessQueue);

  server.setCode(Server::kAd, 0);
  OrvoGameAnalytics::EventAd(2, 3);
  // The clock goes from 10.1 to 20.1 and so passes one more upload. The refused events must lead
  // the second batch in their old order, followed by the new one.
  runSeconds(10);
  ASSERT_TRUE(waitForAnswers(2));
  EXPECT_THAT(batchEvents(1), ::testing::ElementsAre(event(1, 0), event(1, 1), event(2, 3)));
  EXPECT_TRUE(OrvoGameAnalytics::eventAdList.empty());
  runSeconds(10);
  EXPECT_EQ(server.count(Server::kAd), 2u) << "an empty queue sends nothing";
}

TEST_F(AdQueueTest, OneUploadAtATimeAndEventsOfTheFlightWaitForTheNext) {
  // The slow answer keeps the first upload in flight while the lines below add an event and ask
  // for another upload.
  server.setDelay(std::chrono::milliseconds(200));
  OrvoGameAnalytics::EventAd(1, 0);
  OrvoGameAnalytics::processEventAdQueue();
  // The lock is taken within the call itself, before any frame runs, so a second call right after
  // it already finds it.
  EXPECT_TRUE(OrvoGameAnalytics::isProcessQueue);
  OrvoGameAnalytics::EventAd(1, 5);
  OrvoGameAnalytics::processEventAdQueue();  // refused: one is in flight
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(server.count(Server::kAd), 1u);
  EXPECT_THAT(batchEvents(0), ::testing::ElementsAre(event(1, 0)));
  // Success removes only what was sent. The event with status 5 came after the batch was made, so
  // it stays.
  ASSERT_EQ(OrvoGameAnalytics::eventAdList.size(), 1u);
  EXPECT_EQ(OrvoGameAnalytics::eventAdList.front().adStatus, 5);
}

TEST_F(AdQueueTest, BadAnswersKeepTheQueue) {
  struct Case {
    const char* name;
    std::string body;
    int status;
  } cases[] = {
      {"not JSON", "Service Unavailable", 200},
      {"no code", R"({"msg":"ok"})", 200},
      {"code not an integer", R"({"code":"zero"})", 200},
      {"HTTP error", R"({"code":0})", 502},
  };
  // One event serves all cases, as no failure may remove it. The last case has code 0 in its body
  // and must still fail because of the HTTP status.
  OrvoGameAnalytics::EventAd(1, 3);
  // The logs are not cleared between the cases, so the number of answers to wait for grows with
  // each round.
  std::size_t answers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setRawAnswer(Server::kAd, c.body, c.status);
    OrvoGameAnalytics::processEventAdQueue();
    ASSERT_TRUE(waitForAnswers(++answers));
    EXPECT_EQ(OrvoGameAnalytics::eventAdList.size(), 1u);
    EXPECT_FALSE(OrvoGameAnalytics::isProcessQueue);
  }
  EXPECT_EQ(logs.count("上报广告事件队列失败！"), std::size(cases));
}

TEST_F(AdQueueTest, AnUnreachableServerKeepsTheQueue) {
  OrvoSettings::current().apiBaseUrl = "http://127.0.0.1:" + std::to_string(rr::test::refusedPort()) + "/";
  OrvoGameAnalytics::EventAd(1, 3);
  OrvoGameAnalytics::processEventAdQueue();
  // A refused connection ends in the same failure line as a bad answer, which is what this wait
  // counts.
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(OrvoGameAnalytics::eventAdList.size(), 1u);
  EXPECT_FALSE(OrvoGameAnalytics::isProcessQueue);
}

TEST_F(AdQueueTest, TheQueueKeepsTheNewestThousandAndLogsOncePerBurst) {
  const std::size_t cap = OrvoGameAnalytics::maxQueuedAdEvents;
  // Five events too many push out those with i = 0 to 4, so the front is i = 5 with status 5. The
  // five drops together write one log line.
  for (std::size_t i = 0; i < cap + 5; ++i) OrvoGameAnalytics::EventAd(1, static_cast<int>(i % 7));
  ASSERT_EQ(OrvoGameAnalytics::eventAdList.size(), cap);
  EXPECT_EQ(OrvoGameAnalytics::eventAdList.front().adStatus, 5 % 7) << "the five oldest went";
  EXPECT_EQ(logs.count("the ad event queue is full"), 1u);

  OrvoGameAnalytics::processEventAdQueue();
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(batchEvents(0).size(), cap);
  EXPECT_TRUE(OrvoGameAnalytics::eventAdList.empty());
  // The upload emptied the queue, so the last of these events is again one too many and starts a
  // second burst with its own line.
  for (std::size_t i = 0; i < cap + 1; ++i) OrvoGameAnalytics::EventAd(2, 0);
  EXPECT_EQ(logs.count("the ad event queue is full"), 2u) << "a new burst after an upload made room";
}

TEST_F(AdQueueTest, DropsDuringAnUploadDoNotCostTheEventsAfterTheBatch) {
  const std::size_t cap = OrvoGameAnalytics::maxQueuedAdEvents;
  for (std::size_t i = 0; i < cap; ++i) OrvoGameAnalytics::EventAd(1, 0);
  server.setDelay(std::chrono::milliseconds(200));
  OrvoGameAnalytics::processEventAdQueue();
  // The queue is full and all of it is in flight, so these push out the three oldest, which belong
  // to the batch. On success only the other cap - 3 entries may be removed: taking cap entries
  // from the front would delete these three unsent events too.
  for (int i = 0; i < 3; ++i) OrvoGameAnalytics::EventAd(9, 9);  // three of the batch make way
  ASSERT_TRUE(waitForAnswers(1));
  ASSERT_EQ(OrvoGameAnalytics::eventAdList.size(), 3u);
  for (const EventAdInfo& e : OrvoGameAnalytics::eventAdList) EXPECT_EQ(e.adType, 9);
}

TEST_F(AdQueueTest, TheUploadClockStartsOnce) {
  OrvoGameAnalytics::startEventAdTask();
  OrvoGameAnalytics::startEventAdTask();  // a second log-in
  OrvoGameAnalytics::EventAd(1, 3);
  runSeconds(10.1);
  ASSERT_TRUE(waitForAnswers(1));
  // Gives a second request time to arrive before the count is taken.
  runSeconds(0.5);
  EXPECT_EQ(server.count(Server::kAd), 1u);
}

TEST_F(AdQueueTest, AnUploadCancelledWithTheSdkObjectReleasesTheLock) {
  server.setDelay(std::chrono::seconds(30));  // the answer never comes while the test runs
  OrvoGameAnalytics::EventAd(1, 0);
  OrvoGameAnalytics::processEventAdQueue();
  // Waits until the request has reached the server, so the object is destroyed in the middle of an
  // upload and not before it.
  ASSERT_TRUE(waitFor([&] { return server.received(Server::kAd).size() == 1; }));
  EXPECT_TRUE(OrvoGameAnalytics::isProcessQueue);
  rr::destroy(OrvoUtils::instance->gameObject());  // its routines, the upload's among them, end
  engine.runFrames(2);
  // If the lock stayed set, each later upload would be refused as "one in flight" and the queue
  // would never empty.
  EXPECT_FALSE(OrvoGameAnalytics::isProcessQueue);
  EXPECT_EQ(OrvoGameAnalytics::eventAdList.size(), 1u) << "the unsent event waits for the next upload";
}

}  // namespace
}  // namespace OrvoAdComponent
