/*
 * Answers calendar-time reads through one process-wide replaceable function, falling back to the
 * system clock while that function is empty.
 */
#include "engine/time/wall_clock.hpp"

#include <chrono>

namespace rr {
namespace {
// Being a function-local static, it is built on first use, whichever caller comes first.
std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}
}  // namespace

std::int64_t systemClockMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t wallClockMilliseconds() { return source() ? source()() : systemClockMilliseconds(); }

void setWallClockSource(std::function<std::int64_t()> s) { source() = std::move(s); }

bool wallClockSourceSet() { return static_cast<bool>(source()); }

}  // namespace rr
