// Common helpers and version checks.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/log/log.hpp"
#include "shell/common/build_utils.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debug_log_list.hpp"
#include "shell/common/debugger.hpp"

namespace {

// Builds a time in the machine's own time zone, so the day checks hold wherever the tests run.
// std::tm counts years from 1900 and months from 0: December 2026 becomes 126 and 11. The -1 lets
// mktime find out whether daylight saving applies.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(Common, IsOneDayComparesLocalCalendarDays) {
  // Two minutes apart but across midnight, so not one day; the next pair is almost 24 hours apart
  // within one date and is. The date decides, not the time elapsed.
  EXPECT_FALSE(Common::IsOneDay(localTime(2026, 12, 23, 23, 59), localTime(2026, 12, 24, 0, 1)));
  EXPECT_TRUE(Common::IsOneDay(localTime(2026, 12, 23, 0, 1), localTime(2026, 12, 23, 23, 59)));
}

TEST(Common, StChangeV3ParsesThePositionText) {
  rr::Vector3 v = Common::StChangeV3("(1.5, 2, -3)");
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 2);
  EXPECT_FLOAT_EQ(v.z, -3);
  EXPECT_THROW(Common::StChangeV3("(1, 2)"), std::invalid_argument);
  EXPECT_THROW(Common::StChangeV3("(1, x, 2)"), std::invalid_argument);
}

// Bad numbers are named with their place in the text; the invariant rules apply (no locale).
TEST(Common, StChangeV3NamesTheBadPart) {
  // Each text comes with the exact message it must raise; an empty message means the text has to
  // be accepted.
  const std::pair<const char*, const char*> kCases[] = {
      {"(1, x, 2)", "StChangeV3: part 2 'x' of '(1, x, 2)' is not a number"},
      {"(1e99, 0, 0)", "StChangeV3: part 1 '1e99' of '(1e99, 0, 0)' is out of the float range"},
      {"(0, 0, 1,5)", ""},  // three parts are read; the rest is ignored as before
      {"(0, nan, 0)", "StChangeV3: part 2 'nan' of '(0, nan, 0)' is not a number"},
      {"(0, 0, 2.5.1)", "StChangeV3: part 3 '2.5.1' of '(0, 0, 2.5.1)' is not a number"},
  };
  for (const auto& [text, message] : kCases) {
    SCOPED_TRACE(text);
    if (*message == '\0') {
      EXPECT_NO_THROW(Common::StChangeV3(text));
      continue;
    }
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too. If
    // nothing is thrown, the line after the call records the failure.
    try {
      Common::StChangeV3(text);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // Spaces on either side of a part are allowed, and so is an exponent: 1e2 is read as 100.
  EXPECT_FLOAT_EQ(Common::StChangeV3("( -0.25 ,1e2, 3 )").y, 100);
}

TEST(Common, HasChineseAndTargetAngle) {
  EXPECT_TRUE(Common::HasChinese("abc视频"));
  // The é lies outside ASCII as well, so a check for any byte above 127 would wrongly answer true.
  EXPECT_FALSE(Common::HasChinese("abc é"));
  rr::Engine engine;
  auto* a = rr::GameObject::create("a")->transform();
  auto* b = rr::GameObject::create("b")->transform();
  // Seen from a, b lies 1 along negative x and 1 along positive z, halfway between the two axes:
  // 45 degrees, with the minus sign for the negative x side.
  b->setPosition({-1, 0, 1});
  EXPECT_NEAR(Common::GetTargetAngle(*b, *a), -45, 1e-3);
  // With no distance between the two there is no direction, and the answer is 0.
  EXPECT_EQ(Common::GetTargetAngle(*a, *a), 0);
}

TEST(BuildUtils, CheckIsNewVersion) {
  EXPECT_TRUE(BuildUtils::CheckIsNewVersion("1.2.3", "1.3.0"));
  EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.2.3", "1.2.3"));
  // A version with only two parts is never compared, even though 1.3 is above 1.2.
  EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.2", "1.3.0"));
  // The first part that differs decides: 3 against 2 settles it, and the higher last part of the
  // second version no longer counts.
  EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.3.0", "1.2.9"));
  EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.x.0", "1.2.9"));
}

// A part that is not a number makes the whole comparison fail, wherever it stands: the parts are
// not compared until all six are read.
TEST(BuildUtils, AMalformedVersionIsLoggedAndNeverNewer) {
  // In the third pair the first parts already differ, 2 against 1, yet the bad last part must
  // still be reported.
  const std::pair<const char*, const char*> kMalformed[] = {
      {"1.x.0", "2.0.0"}, {"1.0.0", "2.x.0"}, {"2.0.0", "1.0.x"}, {"1.0.0", "1.1.0-beta"}};
  for (const auto& [source, target] : kMalformed) {
    rr::log::Capture log;
    EXPECT_FALSE(BuildUtils::CheckIsNewVersion(source, target)) << source << " -> " << target;
    EXPECT_TRUE(log.contains(std::string("parse version error. clientversion: ") + source +
                             " serverversion: " + target))
        << source << " -> " << target;
  }
  // The log names the piece that could not be read, and a piece past the integer range is no crash.
  const std::pair<const char*, const char*> kNamed[] = {
      {"1.x.0", "part 2 'x' of the version '1.x.0' is not a whole number"},
      {"99999999999.0.0", "part 1 '99999999999' of the version '99999999999.0.0' is out of range"},
      {"1.1.0-beta", "part 3 '0-beta' of the version '1.1.0-beta' is not a whole number"},
  };
  for (const auto& [target, message] : kNamed) {
    rr::log::Capture log;
    EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.0.0", target)) << target;
    EXPECT_TRUE(log.contains(message)) << target;
  }
  // Parts are compared as numbers: 10 is above 9, whereas as text "10" would sort before "9".
  EXPECT_TRUE(BuildUtils::CheckIsNewVersion("1.0.9", "1.0.10"));
}

TEST(Debugger, OnADeviceLinesGoToTheDebugList) {
  // The list is static, so lines left by an earlier test would spoil the comparison below.
  DebugLogList::errorInfoList.clear();
  Debugger::SetOnDevice(true);
  Debugger::LogWarning("careful");
  // The switch is static as well; left on, it would send the lines of later tests to the list.
  Debugger::SetOnDevice(false);
  EXPECT_EQ(DebugLogList::errorInfoList, (std::vector<std::string>{"careful"}));
  // The switch drops the collected line and leaves a single one, the count written as text.
  DebugLogList::Switch();
  EXPECT_EQ(DebugLogList::errorInfoList,
            (std::vector<std::string>{std::to_string(DebugLogList::DebugCount)}));
}

}  // namespace
