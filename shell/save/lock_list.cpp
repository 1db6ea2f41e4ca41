// Reading and writing the True/False unlock words.
#include "shell/save/lock_list.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/log/format.hpp"
#include "shell/common/debugger.hpp"

namespace {

// Converts unlock lists between comma-joined words and a vector of bools. Reading splits at
// commas, trims each piece and compares it without regard to case; writing gives bare True and
// False, so a list read and joined again comes out in one normal form. Each piece yields one entry
// whatever it holds, which keeps positions matched to table rows.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<bool> ParseLockList(const std::optional<std::string>& text) {
  std::vector<bool> list;
  if (!text || text->empty()) return list;
  std::string_view rest = *text;
  while (true) {
    std::size_t comma = rest.find(',');
    // Without a further comma the length is npos, and substr takes the whole remainder.
    std::string_view word = trim(rest.substr(0, comma));
    if (equalsIgnoringCase(word, "true")) {
      list.push_back(true);
    } else {
      if (!equalsIgnoringCase(word, "false"))
        Debugger::LogWarning(
            rr::format("unlock list \"{}\": entry {} \"{}\" is neither True nor False; read as locked", *text,
                       list.size(), word));
      list.push_back(false);
    }
    // Tested after the word is stored, so the last piece counts too: "True," gives two entries,
    // the second empty and read as locked.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return list;
}

std::string JoinLockList(const std::vector<bool>& unlocked) {
  std::string text;
  for (std::size_t i = 0; i < unlocked.size(); ++i) {
    if (i) text += ',';
    text += unlocked[i] ? "True" : "False";
  }
  return text;
}

std::string FirstRunLockList(std::size_t rowCount) {
  std::vector<bool> list(rowCount, false);
  // The guard keeps index 0 off an empty vector.
  if (rowCount) list[0] = true;
  return JoinLockList(list);
}
