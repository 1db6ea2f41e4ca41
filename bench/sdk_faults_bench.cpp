// Frame times while the SDK reports to a publisher server that goes wrong in each way it can: one episode
// is six requests (three level reports, three counted requests) until every one has called back; a server
// that holds its connections is held for 120 frames first. Counters: frames per episode and the median,
// 95th percentile and longest frame in milliseconds over all episodes, and the resident memory after them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/json.hpp"
#include "reporting_sdk.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/support/fault_server.hpp"

namespace {

using namespace OrvoAdComponent;
using rr::test::FaultServer;

// The process's resident memory in MiB (Linux), 0 where it cannot be read.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

void BM_FramesWhileTheServerFails(benchmark::State& state, FaultServer::Fault fault) {
  std::vector<double> frameMs;
  long frames = 0, episodes = 0;
  for (auto _ : state) {
    FaultServer faults(fault);
    bench::ReportingSdk sdk(faults.baseUrl());
    rr::log::Capture capture;
    auto reported = [&capture] {
      return capture.count("上报关卡事件成功") + capture.count("上报关卡事件失败");
    };
    int answered = 0;
    for (int i = 0; i < 3; ++i) OrvoGameAnalytics::EventLevel(i + 1, "start");
    for (int i = 0; i < 3; ++i)
      OrvoGameAnalytics::connect(OrvoGameAnalytics::EVENT_URL(), rr::Json::object(),
                                 [&answered](bool, const std::string&) { ++answered; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (long frame = 0; answered < 3 || reported() < 3; ++frame) {
      if (fault == FaultServer::Fault::Hang && frame == 120) faults.release();
      auto start = std::chrono::steady_clock::now();
      sdk.engine.tick(1.0 / 60.0);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ++frames;
      if (std::chrono::steady_clock::now() > deadline) {
        state.SkipWithError("the requests did not end within a minute");
        return;
      }
    }
    ++episodes;
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(std::max(1L, episodes));
  state.counters["median_ms"] = percentile(frameMs, 0.5);
  state.counters["p95_ms"] = percentile(frameMs, 0.95);
  state.counters["max_ms"] = percentile(frameMs, 1.0);
  state.counters["rss_mib"] = residentMiB();
}

void registerFaults() {
  for (const FaultServer::Named& named : FaultServer::all())
    benchmark::RegisterBenchmark(("BM_FramesWhileTheServerFails/" + std::string(named.name)).c_str(),
                                 BM_FramesWhileTheServerFails, named.fault)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
}

}  // namespace

int main(int argc, char** argv) {
  registerFaults();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
