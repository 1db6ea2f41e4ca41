// Ad event reports: building a batch of 100 events, and building and sending it to the fake publisher
// server on 127.0.0.1 until its answer is handled.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/json.hpp"
#include "reporting_sdk.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/report_json.hpp"
#include "tests/support/fake_publisher_server.hpp"

namespace {

using namespace OrvoAdComponent;

// Both benchmarks fill the SDK's static event list with this many events. The build run only reads
// the list, so one filling serves all its iterations, while the send run refills it each time.
constexpr int kEvents = 100;

using bench::ReportingSdk;

void queueEvents() {
  for (int i = 0; i < kEvents; ++i)
    OrvoGameAnalytics::EventAdWithObj(PeloAdType::REWARD_VIDEO, PeloAdStatus::SHOW_SUCCESS,
                                      AdEventParameter("ad-" + std::to_string(i), i, "ok", "bench"));
}

void BM_BuildAdBatch(benchmark::State& state) {
  ReportingSdk sdk("");
  queueEvents();
  std::size_t bytes = 0;
  for (auto _ : state) {
    rr::Json batch = rr::Json::object();
    OrvoGameAnalytics::getStaticParame(batch);
    rr::Json events = rr::Json::array();
    for (const EventAdInfo& event : OrvoGameAnalytics::eventAdList) events.push_back(event.toJsonData());
    // The events go in as text, not as a nested array, so the outer reportText() call escapes them
    // as one string.
    batch["ad_data"] = reportText(events);
    std::string text = reportText(batch);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildAdBatch)->Unit(benchmark::kMicrosecond);

void BM_SendAdBatch(benchmark::State& state) {
  rr::test::FakePublisherServer server;
  server.start();
  {
    // The inner block destroys the SDK and its engine before the server stops.
    ReportingSdk sdk(server.baseUrl());
    for (auto _ : state) {
      queueEvents();
      // The answer is handled during engine ticks, so the loop ticks until the flag drops. Events
      // still listed then were not taken, and the run ends before they mix with the next 100.
      OrvoGameAnalytics::processEventAdQueue();
      while (OrvoGameAnalytics::isProcessQueue) sdk.engine.tick(1.0 / 60.0);
      if (!OrvoGameAnalytics::eventAdList.empty()) {
        state.SkipWithError("the server did not take the batch");
        break;
      }
    }
  }
  server.stop();
  state.counters["batches"] = static_cast<double>(server.count(rr::test::FakePublisherServer::kAd));
}
BENCHMARK(BM_SendAdBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
