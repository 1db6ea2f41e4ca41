// Repairs of stored save records: members missing, values out of range, lists shorter than the tables.
#include "shell/save/save_record_repair.hpp"

#include <algorithm>

#include "engine/log/format.hpp"
#include "shell/save/lock_list.hpp"

namespace {

using IntMember = std::int32_t SaveData::*;

// Brings a stored record into the ranges the game can use, in two stages, and describes each
// change in words. ReadStoredRecord comes first: it parses over a first run's defaults, then
// applies the minimums of kRanges and the level cap. FitRecordToTables follows once the row counts
// are known and checks the chosen rows and the list lengths. An empty result means nothing was
// changed, and callers rely on that to decide whether the old text must be kept aside.
struct IntRange {
  const char* name;
  IntMember member;
  std::int32_t min;
  bool capAtMaxLevel;  // the template level used in the looping phase
};

// Counts below zero and levels below one cannot be played from; everything else is kept.
const IntRange kRanges[] = {
    {"Coin", &SaveData::Coin, 0, false},
    {"Key", &SaveData::Key, 0, false},
    {"BigBoxValue", &SaveData::BigBoxValue, 0, false},
    {"BallNum", &SaveData::BallNum, 0, false},
    {"OutLevel", &SaveData::OutLevel, 1, false},
    {"CurLevel", &SaveData::CurLevel, 1, true},
    {"ballIndex", &SaveData::ballIndex, 0, false},
    {"skyboxIndex", &SaveData::skyboxIndex, 0, false},
    {"NoVideoNum", &SaveData::NoVideoNum, 0, false},
    {"OutTurntableNum", &SaveData::OutTurntableNum, 0, false},
};

void fitIndex(std::int32_t& index, std::size_t rows, const char* name, std::vector<std::string>& repairs) {
  // With no rows no index could fit, so the value stays. The sign is tested before the cast, which
  // would turn a negative index into a huge one.
  if (rows == 0 || (index >= 0 && static_cast<std::size_t>(index) < rows)) return;
  repairs.push_back(rr::format("{} {} is not a row of the table ({} rows); it becomes 0", name, index, rows));
  index = 0;
}

void extendList(std::optional<std::string>& list, std::size_t rows, const char* name,
                std::vector<std::string>& repairs) {
  // A list never built is the first-run step's to make.
  if (!list) return;
  std::vector<bool> unlocked = ParseLockList(list);
  // A list longer than the table is kept whole.
  if (unlocked.size() >= rows) return;
  std::size_t had = unlocked.size();
  // Row 0 is added as unlocked only when the list was empty: "" for 3 rows becomes
  // "True,False,False", while "True" becomes the same by adding two locked rows.
  for (std::size_t row = had; row < rows; ++row) unlocked.push_back(row == 0);
  repairs.push_back(
      rr::format("{} had {} of {} rows; the missing rows take the first-run words", name, had, rows));
  list = JoinLockList(unlocked);
}

}  // namespace

StoredRecord ReadStoredRecord(std::string_view json, int maxLevelNum) {
  SaveData defaults;
  defaults.SetDefult();
  StoredRecord stored;
  std::vector<std::string> missing;
  // With the defaults as base, a missing OutLevel becomes 1 rather than 0 and is not reported
  // again as out of range.
  stored.record = SaveData::BeJson(json, defaults, &missing);
  for (const std::string& name : missing)
    stored.repairs.push_back(rr::format("{} is missing; it takes the default value", name));
  for (const IntRange& range : kRanges) {
    std::int32_t& value = stored.record.*range.member;
    std::int32_t fitted = std::max(value, range.min);
    // With maxLevelNum 30, a CurLevel of 45 becomes 30 and one of 0 becomes 1. The inner max keeps
    // the cap from falling below the minimum when maxLevelNum is 0.
    if (range.capAtMaxLevel) fitted = std::min(fitted, std::max<std::int32_t>(maxLevelNum, range.min));
    if (fitted == value) continue;
    stored.repairs.push_back(rr::format("{} {} is out of range; it becomes {}", range.name, value, fitted));
    value = fitted;
  }
  return stored;
}

std::vector<std::string> FitRecordToTables(SaveData& record, std::size_t ballRows, std::size_t skyRows) {
  std::vector<std::string> repairs;
  fitIndex(record.ballIndex, ballRows, "ballIndex", repairs);
  fitIndex(record.skyboxIndex, skyRows, "skyboxIndex", repairs);
  extendList(record.ballLockArr, ballRows, "ballLockArr", repairs);
  extendList(record.skyBoxLockArr, skyRows, "skyBoxLockArr", repairs);
  return repairs;
}
