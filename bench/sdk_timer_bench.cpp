// SDK timer step: pending timers advanced once per frame, per frame and per timer.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/orvo_utils.hpp"

namespace {

// Long periods with staggered progress: every step walks every timer and none fires, the steady state of
// refresh timers and delayed closes.
void BM_PendingTimersStep(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  OrvoAdComponent::OrvoUtils::resetState();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    OrvoAdComponent::OrvoTimer::SetInterval(
        1e9f, [] {}, -1);
  for (auto _ : state) OrvoAdComponent::OrvoTimer::step(1.0f / 60);
  state.counters["ns_per_timer"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  OrvoAdComponent::OrvoUtils::resetState();
}
BENCHMARK(BM_PendingTimersStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with one timer in ten firing each frame (period 0), so callbacks run inside the pass.
void BM_TimersStepWithFirings(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  OrvoAdComponent::OrvoUtils::resetState();
  const int count = static_cast<int>(state.range(0));
  int fired = 0;
  for (int i = 0; i < count; ++i)
    OrvoAdComponent::OrvoTimer::SetInterval(
        i % 10 == 0 ? 0.0f : 1e9f, [&fired] { ++fired; }, -1);
  for (auto _ : state) OrvoAdComponent::OrvoTimer::step(1.0f / 60);
  benchmark::DoNotOptimize(fired);
  OrvoAdComponent::OrvoUtils::resetState();
}
BENCHMARK(BM_TimersStepWithFirings)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
