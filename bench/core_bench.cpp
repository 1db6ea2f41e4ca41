// Core costs: instantiating a 500-object template, and a frame of 10,000 updating components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/template.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace {

// Its update does next to nothing, so the frame benchmark measures mainly the engine's cost of
// calling it. The "speed" entry in describeFields matches the key that bigTemplate writes for each
// cell.
class Ticker : public rr::Component {
 public:
  int ticks = 0;
  float speed = 1;
  void update() override { ++ticks; }
  static void describeFields(rr::FieldList<Ticker>& f) { f.add("speed", &Ticker::speed); }
};

std::string bigTemplate(int objects) {
  // A root with rows of children, each with a transform and one component.
  std::string s = R"({"name":"Root","children":[)";
  // A row counts as ten objects, itself and nine cells. For 500 that gives 50 rows, 50 + 450
  // objects, and the root makes 501; a count that is not a multiple of ten is rounded down.
  int rows = objects / 10;
  for (int r = 0; r < rows; ++r) {
    s += (r ? "," : "") + std::string(R"({"name":"Row)") + std::to_string(r) + R"(","children":[)";
    for (int c = 0; c < 9; ++c)
      s += (c ? "," : "") + std::string(R"({"name":"Cell)") + std::to_string(c) +
           R"(","transform":{"position":[1,2,3]},"components":[{"type":"Ticker","speed":2}]})";
    s += "]}";
  }
  return s + "]}";
}

void BM_InstantiateTemplate500(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  // Registered before the parse because the template refers to the component by this name.
  rr::ComponentRegistry::instance().add<Ticker>("Ticker");
  rr::Engine engine;
  auto t = rr::Template::parse(bigTemplate(500), "bench", engine.resources());
  for (auto _ : state) {
    rr::GameObject* root = rr::instantiate(*t);
    // Destroying the copy is left out of the timing, but it has to happen in each iteration or the
    // scene would keep growing.
    state.PauseTiming();
    rr::destroyImmediate(root);
    state.ResumeTiming();
  }
  state.counters["objects"] = 501;
  // Rate and invert together give elapsed time divided by objects, in seconds: 1000 iterations in
  // 0.501 s come to 1e-6, or 1 us per object.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 501,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateTemplate500)->Unit(benchmark::kMicrosecond);

void BM_Frame10000Updates(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::Engine engine;
  for (int i = 0; i < 10000; ++i) rr::GameObject::create("t")->addComponent<Ticker>();
  // One untimed frame first, so that work done only on the components' first frame stays out of
  // the measurement.
  engine.runFrames(1);
  for (auto _ : state) engine.tick(1.0 / 60.0);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame10000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
