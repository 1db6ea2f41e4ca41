// The calendar time the program reads (a day's free spin, the SDK's clock): the system clock, or a
// source that a recording or a replay sets so that a run sees the same dates again.
#pragma once
#include <cstdint>
#include <functional>

namespace rr {

// Unix milliseconds (UTC).
std::int64_t wallClockMilliseconds();
// The system clock itself, whatever source is set.
std::int64_t systemClockMilliseconds();
// An empty source restores the system clock.
void setWallClockSource(std::function<std::int64_t()> source);
bool wallClockSourceSet();

}  // namespace rr
