// Save-record costs: the JSON text of a full record both ways, and the boot's load plus one durable
// write through the SDK storage (the preference store's fsync dominates).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/save/lock_list.hpp"

namespace {

// A player well into the game: every member set, long unlock lists.
SaveData fullRecord() {
  SaveData data;
  data.SetDefult();
  data.Coin = 123456;
  data.Key = 2;
  data.BallNum = 4;
  data.OutLevel = 187;
  data.CurLevel = 37;
  data.ballIndex = 7;
  std::vector<bool> balls(13), skies(7);
  for (std::size_t i = 0; i < balls.size(); ++i) balls[i] = i % 3 != 1;
  for (std::size_t i = 0; i < skies.size(); ++i) skies[i] = i % 2 == 0;
  data.ballLockArr = JoinLockList(balls);
  data.skyBoxLockArr = JoinLockList(skies);
  data.skyboxIndex = 4;
  data.TurntableDay = "12/23/2026 09:30:00";
  data.NoVideoNum = 12;
  data.OutTurntableNum = 40;
  return data;
}

void BM_SaveJsonWrite(benchmark::State& state) {
  SaveData data = fullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(SaveData::GetJson(data));
}
BENCHMARK(BM_SaveJsonWrite);

void BM_SaveJsonRead(benchmark::State& state) {
  std::string json = SaveData::GetJson(fullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(SaveData::BeJson(json));
}
BENCHMARK(BM_SaveJsonRead);

// GetFromLocal (read, parse, write back at once) followed by one SaveToLocal, as a boot and the
// first change do: two durable writes.
void BM_GetFromLocalAndSaveToLocal(benchmark::State& state) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rr_save_bench_" + std::to_string(std::random_device{}()));
  rr::setSaveDirectory(dir);
  GameLocalMgr::Instance()._SaveData = fullRecord();
  GameLocalMgr::Instance().SaveToLocal();
  for (auto _ : state) {
    GameLocalMgr& mgr = GameLocalMgr::Instance();
    mgr.GetFromLocal();
    mgr.Coin() += 1;
    mgr.SaveToLocal();
  }
  rr::setSaveDirectory({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetFromLocalAndSaveToLocal)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  rr::log::setConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
