// Tween update cost: concurrent position tweens advanced once per frame, per tween per frame.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace {

// Times the tween pass alone, after a first frame that set the frame delta and started every tween.
void measure(benchmark::State& state, rr::Engine& engine, int tweenCount) {
  engine.tick(1.0 / 60);
  rr::TweenSystem& tweens = rr::tween::system();
  for (auto _ : state) tweens.onUpdate();
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * tweenCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One object per tween, each moving back and forth forever so that every pass does real work.
void BM_PositionTweens(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    rr::Transform* t = rr::GameObject::create("obj")->transform();
    rr::tween::moveLocal(t, {static_cast<float>(i), 10, 0}, 2).setLoops(-1, rr::LoopType::Yoyo);
  }
  measure(state, engine, count);
}
BENCHMARK(BM_PositionTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same number of moves inside looping two-move sequences, the shape of the screens' attention loops.
void BM_SequencedTweens(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 2; ++i) {
    rr::Transform* t = rr::GameObject::create("obj")->transform();
    rr::Sequence s = rr::tween::sequence();
    s.append(rr::tween::moveLocalY(t, 150, 1)).append(rr::tween::moveLocalY(t, 0, 1)).setLoops(-1);
  }
  measure(state, engine, count);
}
BENCHMARK(BM_SequencedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
