// Tween update cost: concurrent position tweens advanced once per frame, per tween per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace {

// `count` objects, each with an endless yoyo move so that every update does real work.
void BM_PositionTweens(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    rr::Transform* t = rr::GameObject::create("obj")->transform();
    rr::tween::moveLocal(t, {static_cast<float>(i), 10, 0}, 2).setLoops(-1, rr::LoopType::Yoyo);
  }
  engine.tick(1.0 / 60);  // sets the frame delta the tween pass reads and starts every tween
  rr::TweenSystem& tweens = rr::tween::system();
  for (auto _ : state) tweens.onUpdate();
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PositionTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same inside looping sequences of two moves each, the shape screens use for attention loops.
void BM_SequencedTweens(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 2; ++i) {
    rr::Transform* t = rr::GameObject::create("obj")->transform();
    rr::Sequence s = rr::tween::sequence();
    s.append(rr::tween::moveLocalY(t, 150, 1)).append(rr::tween::moveLocalY(t, 0, 1)).setLoops(-1);
  }
  engine.tick(1.0 / 60);
  rr::TweenSystem& tweens = rr::tween::system();
  for (auto _ : state) tweens.onUpdate();
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequencedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
