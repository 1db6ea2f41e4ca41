// The wheel's spin time: written in one form, read leniently, anything unreadable is 1 January 2000.
#include "shell/save/turntable_day.hpp"

#include <gtest/gtest.h>

namespace {

// Compares parsed spin times with local times built by mktime from calendar fields, so the
// expectations hold in whatever time zone the tests run.
std::time_t local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative value lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(TurntableDay, DefaultTextReadsAndFormatsBack) {
  std::time_t t = ParseTurntableDay(std::string("03/29/2022 15:57:12"));
  EXPECT_EQ(t, local(2022, 3, 29, 15, 57, 12));
  EXPECT_EQ(FormatTurntableDay(t), "03/29/2022 15:57:12");
  EXPECT_EQ(FormatTurntableDay(local(2026, 12, 3, 4, 5, 6)), "12/03/2026 04:05:06");
}

TEST(TurntableDay, LenientForms) {
  struct Case {
    const char* text;
    std::time_t time;
  };
  // Left-out seconds or a left-out time count as zero. On the 12-hour clock 3 PM is 15 and 12 AM
  // is 0.
  for (const Case& c :
       {Case{"3/9/2022 5:07:02", local(2022, 3, 9, 5, 7, 2)},
        Case{"03/29/2022 3:57:12 PM", local(2022, 3, 29, 15, 57, 12)},
        Case{"12/01/2021 12:00:00 AM", local(2021, 12, 1, 0, 0, 0)},
        Case{"2022-03-29 15:57", local(2022, 3, 29, 15, 57, 0)}, Case{"03/29/2022", local(2022, 3, 29)}}) {
    EXPECT_EQ(ParseTurntableDay(std::string(c.text)), c.time) << c.text;
  }
}

TEST(TurntableDay, UnreadableTextCountsAsTheYear2000) {
  std::time_t fallback = local(2000, 1, 1);
  EXPECT_EQ(TurntableDayFallback(), fallback);
  // Out-of-range fields must be refused, not carried over: mktime alone would turn 30 February
  // 2022 into 2 March. A PM mark with hour 13 and a two-digit year fail too.
  for (const char* text : {"", "yesterday", "02/30/2022 10:00:00", "13/01/2022", "03/29/22 10:00:00",
                           "03/29/2022 25:00:00", "03/29/2022 13:00:00 PM", "1/2/3/4/5/6/7"})
    EXPECT_EQ(ParseTurntableDay(std::string(text)), fallback) << text;
  EXPECT_EQ(ParseTurntableDay(std::nullopt), fallback);
}

}  // namespace
