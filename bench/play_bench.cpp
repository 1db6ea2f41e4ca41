// Headless frame cost while playing, with the whole game booted (screens, sounds, the SDK): three level
// pieces loaded, the bot rolling the ball through the mouse input path, the obstacles moving. Reports
// the median microseconds of a 1/60 s frame of play and the share of it spent in the physics step
// (contact messages to the components included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <stdlib.h>

#include "app/autoplay_boot_screens.hpp"
#include "app/play_scene.hpp"
#include "app/register_all_types.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/save_directory.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Two systems around the physics world's fixed step (order -100) take the time it spends.
struct PhysicsClock {
  Clock::time_point began;
  double seconds = 0;
};
class PhysicsStart : public rr::EngineSystem {
 public:
  explicit PhysicsStart(PhysicsClock* c = nullptr) : clock(c) {}
  int order() const override { return -101; }
  void onFixedStep(float) override { clock->began = Clock::now(); }
  PhysicsClock* clock;
};
class PhysicsEnd : public rr::EngineSystem {
 public:
  explicit PhysicsEnd(PhysicsClock* c = nullptr) : clock(c) {}
  int order() const override { return -99; }
  void onFixedStep(float) override {
    clock->seconds += std::chrono::duration<double>(Clock::now() - clock->began).count();
  }
  PhysicsClock* clock;
};

void BM_PlayFrame(benchmark::State& state) {
  rr::log::setConsoleEnabled(false);
  // The game saves as it goes: into a folder of this run.
  char folder[] = "/tmp/rr_play_bench_XXXXXX";
  if (!mkdtemp(folder)) state.SkipWithError("no temporary folder for the save");
  rr::setSaveDirectory(folder);
  rr::app::registerAllTypes();
  rr::EngineOptions options;
  options.dataRoot = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
  rr::Engine engine(options);
  PhysicsClock clock;
  engine.system<PhysicsStart>().clock = &clock;
  engine.system<PhysicsEnd>().clock = &clock;
  // The boot loads the save; the level is set before its loading procedure builds the playing scene.
  engine.loadStartScene();
  PlayServices::current().write(SaveField::OutLevel, static_cast<int>(state.range(0)));
  rr::app::ensurePlayScene(engine);
  AutoplayPlayer& bot = autoplayPlayer(engine);
  bot.setScreens(rr::app::makeAutoplayScreens());
  bot.continueAfterWin = true;
  bot.startLevel();
  engine.runFrames(120);

  // Only frames of play count (not the win flight, the win screen or the menu).
  std::vector<double> frames;
  double physics = 0, total = 0;
  for (auto _ : state) {
    for (int guard = 0; guard < 60 * 60; ++guard) {
      clock.seconds = 0;
      bool playing = Common::Instance().isGame;
      auto t0 = Clock::now();
      engine.tick(1.0 / 60.0);
      double s = std::chrono::duration<double>(Clock::now() - t0).count();
      if (!playing || !Common::Instance().isGame) continue;
      frames.push_back(s);
      total += s;
      physics += clock.seconds;
      break;
    }
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    state.counters["max_us"] = frames.back() * 1e6;
  }
  state.counters["physics_share"] = total > 0 ? physics / total : 0;
  state.counters["levels_won"] = bot.wins;
  std::filesystem::remove_all(folder);
  rr::log::setConsoleEnabled(true);
}
// Level 10 (floors, pipes, a hammer, boxes) and level 45 (hammers, rollers, seesaw, platforms).
BENCHMARK(BM_PlayFrame)->Arg(10)->Arg(45)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
