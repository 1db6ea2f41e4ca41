// Boot to the menu procedure, headless, over the shipped data and a first run's empty save folder:
// the wall time of the launch, the loading screen's frames (two seconds of game time run at fixed
// 1/60 s steps without waiting) and the menu's appearance (target <= 100 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/register_all_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/fsm/procedure.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/common.hpp"
#include "shell/common/shell_state.hpp"
#include "shell/save/game_local_mgr.hpp"

namespace {

bool inMenu() {
  rr::fsm::ProcedureBase* p = ProcedureMgr::Instance().currentProcedure();
  return p && typeid(*p) == typeid(Procedure_Meun);
}

void BM_BootToMenu(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  rr::app::registerAllTypes();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = (std::filesystem::temp_directory_path() / "rr_boot_bench_XXXXXX").string();
    if (!mkdtemp(folder.data())) state.SkipWithError("no temporary folder");
    rr::PreferenceStore::closeShared();
    rr::setSaveDirectory(folder);
    ResetShellState();
    state.ResumeTiming();
    {
      rr::Engine engine{rr::EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
      engine.loadStartScene();
      for (frames = 0; !inMenu() && frames < 600; ++frames) engine.tick(1.0 / 60.0);
      benchmark::DoNotOptimize(frames);
    }
    state.PauseTiming();
    rr::PreferenceStore::closeShared();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
