// Platform services: the latency of a durable preference save (its floor is one fsync), and the
// costs that run every frame or every report (HTTP advance when idle, payload cipher).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/crypto.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"

namespace {

// A scratch folder on the same disk as the save directory would be (not a memory file system).
std::filesystem::path scratchDirectory() {
  std::string pattern = (std::filesystem::current_path() / "platform-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::filesystem::current_path();
  return pattern;
}

void BM_DurableSave2KText(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  auto dir = scratchDirectory();
  std::vector<double> millis;
  {
    rr::PreferenceStore store(dir / rr::PreferenceStore::kFileName);
    std::string value(2048, 'x');
    std::size_t n = 0;
    for (auto _ : state) {
      value[n++ % value.size()] ^= 1;  // a new value every time, as a changed save record is
      auto start = std::chrono::steady_clock::now();
      store.setString("_SaveKey", value);
      bool ok = store.save();
      millis.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (!ok) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(dir);
  std::sort(millis.begin(), millis.end());
  auto at = [&](double q) {
    return millis.empty() ? 0.0 : millis[static_cast<std::size_t>(q * (millis.size() - 1))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(BM_DurableSave2KText)->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_HttpAdvanceIdle(benchmark::State& state) {
  rr::Engine engine;
  auto& http = engine.system<rr::HttpClient>();
  for (auto _ : state) http.advance();
}
BENCHMARK(BM_HttpAdvanceIdle);

void BM_AesEncrypt1K(benchmark::State& state) {
  std::string key(32, 'k'), iv(16, 'i'), plain(1024, 'p');
  for (auto _ : state) benchmark::DoNotOptimize(rr::crypto::aes256CbcEncrypt(plain, key, iv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_AesEncrypt1K);

}  // namespace

BENCHMARK_MAIN();
