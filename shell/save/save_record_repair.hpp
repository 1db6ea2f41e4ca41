// Bringing a stored save record into a shape the game can play from, without losing what it holds.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/save/save_data.hpp"

// A stored record as read, and what had to be changed to play from it.
struct StoredRecord {
  SaveData record;
  // One line per member that was missing or out of range, naming it and what it became.
  std::vector<std::string> repairs;
};

// Reads a stored text: members that are missing take the default record's values, and values
// outside their range (negative counts, levels below 1, a template level past the designed ones)
// are brought into range. Throws SaveDataError when the text is no record at all.
StoredRecord ReadStoredRecord(std::string_view json, int maxLevelNum);

// Fits the record to the shipped tables: a chosen skin or sky past the table's rows becomes the
// first one, and unlock lists shorter than the tables are extended with the first-run words for
// the missing rows (row 0 unlocked, the rest locked); longer lists are kept as they are. Returns
// one line per change.
std::vector<std::string> FitRecordToTables(SaveData& record, std::size_t ballRows, std::size_t skyRows);
