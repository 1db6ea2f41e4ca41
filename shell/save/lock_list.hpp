// The unlock lists of the save record: one True/False word per table row, joined by ",".
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Entry i tells whether row i is unlocked. Words are read without regard to case or surrounding
// blanks; a word that is neither true nor false counts as locked (logged). Null or "" is empty.
std::vector<bool> ParseLockList(const std::optional<std::string>& text);
// "True,False,False".
std::string JoinLockList(const std::vector<bool>& unlocked);
// A first run's list for `rowCount` rows: only row 0 unlocked (empty for no rows).
std::string FirstRunLockList(std::size_t rowCount);
