// Lenient reading of the saved spin time: saves written by other builds may differ in form.
#include "shell/save/turntable_day.hpp"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace {

// Converts the saved spin time between text and time_t, in local time. scan splits a text into
// numbers and letters, ParseTurntableDay decides which number is which and checks the ranges, and
// localTime builds the time or gives -1 for a date that does not exist. Texts that are refused
// give the fallback, the start of the year 2000, instead of an error.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime work out whether daylight saving applies on that date; a fixed 0 could put summer
  // times an hour off.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  // mktime normalises 02/30 into March; such a date is not a date.
  if (t == -1 || tm.tm_mday != day || tm.tm_mon != month - 1 || tm.tm_year != year - 1900) return -1;
  return t;
}

// The digit count is kept because it, not the value, marks the year.
struct Number {
  int value;
  std::size_t digits;
};

// Splits "03/29/2022 3:57:12 PM" into numbers and separators; false for any other character.
bool scan(std::string_view s, std::vector<Number>& numbers, std::string& separators, std::string& suffix) {
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = i;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      // No part of a date or time needs more than four digits, so "20220329" is refused.
      if (i - start > 4) return false;
      std::optional<std::int32_t> v = rr::text::parseInt32(s.substr(start, i - start));
      if (!v) return false;
      numbers.push_back({*v, i - start});
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      // Letters from the whole text gather in one upper-case suffix, so "pm" reads as "PM".
      while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
        suffix += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
      continue;
    }
    if (c != ' ' && c != '/' && c != '-' && c != '.' && c != ':') return false;
    if (c != ' ') separators += c;
    ++i;
  }
  return true;
}

}  // namespace

std::time_t TurntableDayFallback() { return localTime(2000, 1, 1, 0, 0, 0); }

std::time_t ParseTurntableDay(const std::optional<std::string>& text) {
  if (!text) return TurntableDayFallback();
  std::vector<Number> n;
  std::string separators, suffix;
  // Three numbers make a date; up to three more give hour, minute and second, and those left out
  // become 0.
  if (!scan(*text, n, separators, suffix) || n.size() < 3 || n.size() > 6) return TurntableDayFallback();
  if (!suffix.empty() && suffix != "AM" && suffix != "PM" && suffix != "T") return TurntableDayFallback();
  // "2022-03-29" is read as year, month, day, and "03/29/2022" as month, day, year.
  bool yearFirst = n[0].digits == 4;
  int year = yearFirst ? n[0].value : n[2].value;
  int month = yearFirst ? n[1].value : n[0].value;
  int day = yearFirst ? n[2].value : n[1].value;
  // A short year such as "03/29/22" is refused, not guessed.
  if ((yearFirst ? n[0].digits : n[2].digits) != 4) return TurntableDayFallback();
  int hour = n.size() > 3 ? n[3].value : 0;
  int minute = n.size() > 4 ? n[4].value : 0;
  int second = n.size() > 5 ? n[5].value : 0;
  if (suffix == "AM" || suffix == "PM") {
    if (hour < 1 || hour > 12) return TurntableDayFallback();
    // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
    hour = hour % 12 + (suffix == "PM" ? 12 : 0);
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return TurntableDayFallback();
  std::time_t t = localTime(year, month, day, hour, minute, second);
  return t == -1 ? TurntableDayFallback() : t;
}

// Writes month first with a four-digit year and a 24-hour clock, a form ParseTurntableDay reads
// back without a suffix.
std::string FormatTurntableDay(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  return rr::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                    tm.tm_hour, tm.tm_min, tm.tm_sec);
}
