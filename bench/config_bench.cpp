// Design-table costs: parsing a 1,000-row table, and loading it into typed rows (target <= 2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/config/csv_reader_by_string.hpp"

namespace {

constexpr int kRows = 1000;

std::string ballsTable() {
  std::string text =
      "id,name,is_unlock,unlock_type,unlock_price\r\nnote,\"resource name, as in Prefabs/Balls\",,,\r\n";
  for (int i = 0; i < kRows; ++i)
    text += rr::format("{},Ball_{:04},{},{},{}\r\n", i, i, i == 0, i % 4, i * 25);
  return text;
}

// Every cell quoted, with commas and doubled quotes inside: the parser's slow path.
std::string languageTable() {
  std::string text = "key,Unspecified,ChineseSimplified,ChineseTraditional,English\r\nnote\r\n";
  for (int i = 0; i < kRows; ++i)
    text += rr::format(
        "\"Screen{0}/Btn_{0}/Tips\",,\"zh_cn/Text_{0}, \"\"v\"\"\",\"zh_tw/Text_{0}, \"\"v\"\"\","
        "\"en/Text_{0}, \"\"v\"\"\"\r\n",
        i);
  return text;
}

void parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    CsvReaderByString csv(text);
    benchmark::DoNotOptimize(csv.rowAL.data());
  }
  state.counters["rows"] = kRows;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseBallsTable1000Rows(benchmark::State& state) { parse(state, ballsTable()); }
void BM_ParseQuotedLanguageTable1000Rows(benchmark::State& state) { parse(state, languageTable()); }

// The whole first request of a table: parse, match columns, convert cells, key the rows.
// The text asset stays cached by the engine, so no file is read inside the loop.
template <class Row>
void load(benchmark::State& state, const std::string& fileName, const std::string& text) {
  rr::log::setConsoleEnabled(false);
  auto root = std::filesystem::temp_directory_path() / ("rr_config_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Excels");
  std::ofstream(root / "Excels" / (fileName + ".csv"), std::ios::binary) << text;
  {
    rr::EngineOptions options;
    options.dataRoot = root;
    rr::Engine engine(options);
    for (auto _ : state) {
      GameConfigDataBase::ClearCache();
      auto rows = GameConfigDataBase::GetConfigDatas<Row>();
      if (rows.size() != kRows) state.SkipWithError("wrong row count");
      benchmark::DoNotOptimize(rows.data());
    }
    GameConfigDataBase::ClearCache();
  }
  std::filesystem::remove_all(root);
  state.counters["rows"] = kRows;
}

void BM_LoadBallsTable1000Rows(benchmark::State& state) { load<balls>(state, "balls", ballsTable()); }
void BM_LoadLanguageTable1000Rows(benchmark::State& state) {
  load<LanguageConfig>(state, "LanguageConfig", languageTable());
}

}  // namespace

BENCHMARK(BM_ParseBallsTable1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseQuotedLanguageTable1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBallsTable1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLanguageTable1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
